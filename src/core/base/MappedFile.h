#pragma once
// A regular file mapped read-only into memory (empty files and failures give an empty view).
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
    std::string_view bytes() const { return {static_cast<const char*>(m_data), m_size}; }
    size_t size() const { return m_size; }
    int64_t modificationTime() const { return m_mtime; } // seconds since 1970

private:
    void close();
    void* m_data = nullptr;
    size_t m_size = 0;
    int64_t m_mtime = 0;
    bool m_open = false;
};

} // namespace rh
