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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class ArchiveReader {
public:
    ArchiveReader(const uint8_t* data, size_t size) : m_begin(data), m_pos(data), m_end(data + size) {}

    bool failed() const { return m_error != ArchiveError::None; }
    ArchiveError error() const { return m_error; }
    size_t errorOffset() const { return m_errorOffset; }
    size_t position() const { return static_cast<size_t>(m_pos - m_begin); }
    size_t remaining() const { return static_cast<size_t>(m_end - m_pos); }
    // Records the first failure at the current position; later reads return nothing.
    void fail(ArchiveError error);

    uint8_t readByte();
    uint16_t readUInt16();
    uint32_t readUInt32();
    int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }
    uint64_t readUInt64();
    int64_t readInt64() { return static_cast<int64_t>(readUInt64()); }
    double readDouble();
    DateTime readDateTime();

    // A length-prefixed string, 8-bit (Windows-1252) or wide (UTF-16LE), as UTF-8.
    void readString(std::string& out);
    std::string readString()
    {
        std::string s;
        readString(s);
        return s;
    }

    // The bytes up to the next LF (a CR before it is dropped); the rest of the data when
    // there is no LF. Never fails.
    std::string_view readLine();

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

    bool need(size_t bytes);
    uint64_t readStringLength(bool& wide);
    int classAtIndex(uint32_t index, std::string_view className);

    const uint8_t* m_begin;
    const uint8_t* m_pos;
    const uint8_t* m_end;
    ArchiveError m_error = ArchiveError::None;
    size_t m_errorOffset = 0;
    uint32_t m_nextIndex = 1; // shared by classes and objects; 0 is the null object
    std::vector<ClassEntry> m_classes;
};

} // namespace rh
