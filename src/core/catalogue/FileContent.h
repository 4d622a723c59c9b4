#pragma once
// A file's content for the archive reader, read as the reader goes: the bytes land in memory
// reserved for the whole file, and what the reader has left behind is given back, so that
// opening a large project never holds the whole file besides its records.
#include "core/catalogue/ArchiveSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace rh {

class FileContent final : public ArchiveSource {
public:
    // Opens the regular file at the native path; reads nothing yet. On failure ok() is false
    // and errorText() says why in German.
    explicit FileContent(const std::string& path);
    ~FileContent() override;
    FileContent(const FileContent&) = delete;
    FileContent& operator=(const FileContent&) = delete;

    // False after a failure to open, or to read (errorText() then says why).
    bool ok() const { return m_error.empty(); }
    const std::string& errorText() const { return m_error; }
    // The room for the whole file (its size when opened); only filled bytes may be read.
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

    // Reads on until `bytes` bytes are there or the file ends (a file that became shorter
    // gives what is there).
    size_t fill(size_t bytes) override;
    void release(size_t offset) override;

private:
    int m_fd = -1;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;     // the room
    size_t m_filled = 0;   // bytes read so far
    size_t m_released = 0; // bytes given back (whole pages)
    bool m_atEnd = false;
    std::string m_error;
};

} // namespace rh
