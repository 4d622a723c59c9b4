#pragma once
// Writes the object archive encoding of project files: little-endian integers,
// length-prefixed strings, text lines and object tags with the shared class and object
// index. Texts are written as Windows-1252 when every character fits, else in the wide
// form (UTF-16LE), so nothing is lost on save.
//
// Bytes are collected in a buffer of 256 KiB and handed to the sink whenever it is full; after a failed
// hand-over every later write is dropped and ok() stays false.
#include "core/base/DateTime.h"
#include "core/catalogue/ArchiveSink.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rh {

class ArchiveWriter {
public:
    explicit ArchiveWriter(ArchiveSink& sink);
    // A writer for a run of objects that continues `from` after `objectsBefore` more objects:
    // it knows the classes `from` has written and keeps every byte it writes (runBytes(), room
    // for `capacity` bytes to begin with), to be appended to `from` with appendRun(). Such a
    // run cannot bring in a new class: trying it makes ok() false.
    ArchiveWriter(const ArchiveWriter& from, uint32_t objectsBefore, size_t capacity);
    std::string_view runBytes() const { return {m_buffer.get(), m_size}; }
    ~ArchiveWriter(); // flushes
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void writeByte(uint8_t v) { *room(1) = static_cast<char>(v); }
    void writeUInt16(uint16_t v)
    {
        char* p = room(2);
        p[0] = static_cast<char>(v & 0xFF);
        p[1] = static_cast<char>(v >> 8);
    }
    void writeUInt32(uint32_t v)
    {
        char* p = room(4);
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void writeInt32(int32_t v) { writeUInt32(static_cast<uint32_t>(v)); }
    void writeUInt64(uint64_t v);
    void writeDouble(double v);
    void writeDateTime(const DateTime& dt);
    void writeString(std::string_view utf8);
    // The characters followed by CR LF.
    void writeLine(std::string_view text);

    // Starts an object of a class: the class tag 0xFFFF with schema and name the first
    // time, a reference to the class's index after that. The object takes the next index.
    void writeObjectStart(std::string_view className, uint16_t schema);

    // Appends the bytes of a run written by a writer made from this one, holding `objects`
    // objects; `runOk` is that writer's ok(): a failed run fails this writer.
    void appendRun(std::string_view bytes, uint32_t objects, bool runOk);

    // Hands every buffered byte to the sink (a run keeps them); false when any write failed.
    bool flush();
    bool ok() const { return m_ok; }

private:
    // `n` bytes at the end of the buffer, to be filled at once; a full buffer goes to the sink
    // first, and one too small for `n` grows.
    char* room(size_t n)
    {
        if (m_capacity - m_size < n)
            makeRoom(n);
        char* at = m_buffer.get() + m_size;
        m_size += n;
        return at;
    }
    void append(std::string_view bytes)
    {
        if (!bytes.empty())
            std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    }
    void makeRoom(size_t n);
    void writeStringLength(uint64_t length);
    bool writeCp1252String(std::string_view utf8); // false (nothing written) when it does not fit
    void writeWideString(std::string_view utf8);

    static constexpr size_t kBufferSize = 256 * 1024;

    ArchiveSink& m_sink;
    std::unique_ptr<char[]> m_buffer;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_ok = true;
    bool m_isRun = false;
    uint32_t m_nextIndex = 1; // shared by classes and objects; 0 is the null object
    std::vector<std::pair<std::string, uint32_t>> m_classes; // name → index
};

} // namespace rh
