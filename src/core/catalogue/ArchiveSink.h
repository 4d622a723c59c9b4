#pragma once
// Where an ArchiveWriter puts its bytes: a file, or memory (the dragged record stream).
#include <cstddef>
#include <string>

namespace rh {

class ArchiveSink {
public:
    virtual ~ArchiveSink() = default;
    // Appends the bytes; false when they could not be written.
    virtual bool write(const char* data, size_t size) = 0;
};

class MemorySink final : public ArchiveSink {
public:
    bool write(const char* data, size_t size) override
    {
        m_bytes.append(data, size);
        return true;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace rh
