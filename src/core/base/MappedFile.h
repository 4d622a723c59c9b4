#pragma once
// A regular file read-only in memory. Small files are always read. Larger ones are mapped
// (only the pages a reader touches are read from the disk) unless `Load::Whole` asks for them
// to be read: a mapping dies with a bus error when another program shortens the file while it
// is in use, so a file held for long in the program itself (a tag write) is read; the mapping
// is for the reader worker, where such a fault ends only that worker. Empty files and
// failures give an empty view. A FIFO or device is refused without waiting for a writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

class MappedFile {
public:
    enum class Load { MapLarge, Whole };

    MappedFile() = default;
    explicit MappedFile(const std::string& nativePath, Load load = Load::MapLarge) { open(nativePath, load); }
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the path is no regular file or cannot be read (errno set; kErrorNotRegularFile
    // of FileErrorText.h for a FIFO or device).
    bool open(const std::string& nativePath, Load load = Load::MapLarge);
    bool isOpen() const { return m_open; }
    std::string_view bytes() const
    {
        return m_data ? std::string_view(static_cast<const char*>(m_data), m_size) : std::string_view(m_copy);
    }
    size_t size() const { return m_size; }
    int64_t modificationTime() const { return m_mtime; } // seconds since 1970

private:
    void close();
    bool read(int fd);
    void* m_data = nullptr;
    std::string m_copy; // read, not mapped (small files: unmapping costs more than reading)
    size_t m_size = 0;
    int64_t m_mtime = 0;
    bool m_open = false;
};

} // namespace rh
