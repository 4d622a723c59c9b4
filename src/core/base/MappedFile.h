#pragma once
// A regular file read-only in memory: small files are read, larger ones mapped (empty files
// and failures give an empty view).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::string& nativePath) { open(nativePath); }
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the path is no regular file or cannot be read.
    bool open(const std::string& nativePath);
    bool isOpen() const { return m_open; }
    std::string_view bytes() const
    {
        return m_data ? std::string_view(static_cast<const char*>(m_data), m_size) : std::string_view(m_copy);
    }
    size_t size() const { return m_size; }
    int64_t modificationTime() const { return m_mtime; } // seconds since 1970

private:
    void close();
    void* m_data = nullptr;
    std::string m_copy; // small files are read, not mapped (unmapping costs more than reading)
    size_t m_size = 0;
    int64_t m_mtime = 0;
    bool m_open = false;
};

} // namespace rh
