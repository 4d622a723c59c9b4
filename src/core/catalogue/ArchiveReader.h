#pragma once
// Reads the object archive encoding of project files from a byte buffer (little-endian
// integers, length-prefixed strings, text lines, object tags with a shared class and
// object index).
//
// Hostile input is expected: every length is checked against what is left before anything
// is allocated. The first failure is kept, the read position jumps to the end, and every
// later read returns zero or empty, so callers may read a whole object and test failed() once.
#include "core/base/DateTime.h"
#include "core/catalogue/ArchiveError.h"
#include "core/catalogue/ArchiveSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class ArchiveReader {
public:
    // The data of `size` bytes at `data`; with a source, only what the source has filled in
    // so far is there, and the reader asks it for more as it goes.
    ArchiveReader(const uint8_t* data, size_t size, ArchiveSource* source = nullptr)
        : m_begin(data), m_pos(data), m_end(data + size), m_filled(source ? data : m_end), m_source(source)
    {
    }

    bool failed() const { return m_error != ArchiveError::None; }
    ArchiveError error() const { return m_error; }
    size_t errorOffset() const { return m_errorOffset; }
    size_t position() const { return static_cast<size_t>(m_pos - m_begin); }
    size_t remaining() const { return static_cast<size_t>(m_end - m_pos); }
    // Records the first failure at the current position; later reads return nothing.
    void fail(ArchiveError error);

    uint8_t readByte()
    {
        if (!need(1))
            return 0;
        return *m_pos++;
    }
    uint16_t readUInt16()
    {
        if (!need(2))
            return 0;
        const uint16_t v = static_cast<uint16_t>(m_pos[0] | (m_pos[1] << 8));
        m_pos += 2;
        return v;
    }
    uint32_t readUInt32()
    {
        if (!need(4))
            return 0;
        const uint32_t v = static_cast<uint32_t>(m_pos[0]) | (static_cast<uint32_t>(m_pos[1]) << 8)
            | (static_cast<uint32_t>(m_pos[2]) << 16) | (static_cast<uint32_t>(m_pos[3]) << 24);
        m_pos += 4;
        return v;
    }
    int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }
    uint64_t readUInt64();
    int64_t readInt64() { return static_cast<int64_t>(readUInt64()); }
    double readDouble();
    DateTime readDateTime();

    // A string as stored: 8-bit (Windows-1252) bytes or wide (UTF-16LE) units, not yet
    // converted. The bytes are the reader's; `length` counts characters (units).
    struct RawString {
        const uint8_t* data = nullptr;
        size_t length = 0;
        bool wide = false;

        std::string_view bytes() const
        {
            return {reinterpret_cast<const char*>(data), wide ? 2 * length : length};
        }
        // An 8-bit string of ASCII only: its bytes are already the UTF-8 text.
        bool isPlain() const;
    };
    RawString readRawString();
    // Appends the UTF-8 text of a raw string.
    static void appendUtf8(std::string& out, const RawString& s);

    // A length-prefixed string, 8-bit (Windows-1252) or wide (UTF-16LE), as UTF-8.
    void readString(std::string& out);
    std::string readString()
    {
        std::string s;
        readString(s);
        return s;
    }

    // The bytes up to the next LF (a CR before it is dropped); the rest of the data when
    // there is no LF. Never fails; `ended` (when given) tells whether an LF closed the line.
    std::string_view readLine(bool* ended = nullptr);

    // The start of an object of the class `className`: the class is declared here (tag
    // 0xFFFF) or referenced by its index. Returns the class's schema, 0 for the null
    // object (tag 0), and -1 after a failure (wrong tag, class or index).
    int readObjectStart(std::string_view className);

private:
    struct ClassEntry {
        uint32_t index;
        uint16_t schema;
        std::string name;
    };

    // True when `bytes` more bytes are there (asking the source); fails otherwise.
    bool need(size_t bytes)
    {
        if (static_cast<size_t>(m_filled - m_pos) >= bytes)
            return true;
        return needMore(bytes);
    }
    bool needMore(size_t bytes);
    void fillTo(size_t offset);
    uint64_t readStringLength(bool& wide);
    int classAtIndex(uint32_t index, std::string_view className);

    const uint8_t* m_begin;
    const uint8_t* m_pos;
    const uint8_t* m_end;
    const uint8_t* m_filled; // the bytes before are in memory
    ArchiveSource* m_source;
    ArchiveError m_error = ArchiveError::None;
    size_t m_errorOffset = 0;
    uint32_t m_nextIndex = 1; // shared by classes and objects; 0 is the null object
    std::vector<ClassEntry> m_classes;
};

} // namespace rh
