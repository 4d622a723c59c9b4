#pragma once
// Bytes already in memory as a read-only stream for TagLib, so that a file the worker has read
// once is not opened and read again by TagLib.
#include <taglib/tiostream.h>

#include <string>
#include <string_view>

namespace rh {

class MemoryStream final : public TagLib::IOStream {
public:
    // `bytes` must outlive the stream; `name` is what TagLib reports as the file's name.
    MemoryStream(std::string_view bytes, std::string name) : m_bytes(bytes), m_name(std::move(name)) {}

    TagLib::FileName name() const override { return m_name.c_str(); }
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return m_position; }
    long length() override { return static_cast<long>(m_bytes.size()); }
    void truncate(long) override {}

private:
    std::string_view m_bytes;
    std::string m_name;
    long m_position = 0; // may stand past the end, as a file's may
};

} // namespace rh
