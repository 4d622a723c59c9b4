#include "core/catalogue/ArchiveReader.h"

#include "core/base/Text.h"

#include <algorithm>
#include <bit>

namespace rh {
namespace {

constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kWideMarker = 0xFFFE;

bool isAscii(const uint8_t* p, size_t n)
{
    uint8_t any = 0;
    for (size_t i = 0; i < n; ++i)
        any |= p[i];
    return any < 0x80;
}

// The UTF-8 form of every Windows-1252 byte, so a text with umlauts converts in one pass
// into its field (this runs for millions of strings when a large project loads).
struct Cp1252Utf8 {
    uint8_t length[256];
    char bytes[256][4];
};

const Cp1252Utf8& cp1252Utf8()
{
    static const Cp1252Utf8 table = [] {
        Cp1252Utf8 t {};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const std::string utf8 = cp1252ToUtf8(std::string_view(&c, 1));
            t.length[b] = static_cast<uint8_t>(utf8.size());
            utf8.copy(t.bytes[b], sizeof t.bytes[b]);
        }
        return t;
    }();
    return table;
}

void assignCp1252(std::string& out, const uint8_t* p, size_t n)
{
    const Cp1252Utf8& table = cp1252Utf8();
    size_t total = 0;
    for (size_t i = 0; i < n; ++i)
        total += table.length[p[i]];
    out.resize(total);
    char* o = out.data();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t len = table.length[p[i]];
        for (uint8_t k = 0; k < len; ++k)
            *o++ = table.bytes[p[i]][k];
    }
}

} // namespace

void ArchiveReader::fail(ArchiveError error)
{
    if (failed())
        return;
    m_error = error;
    m_errorOffset = position();
    m_pos = m_end;
}

bool ArchiveReader::need(size_t bytes)
{
    if (remaining() >= bytes)
        return true;
    fail(ArchiveError::Truncated);
    return false;
}

uint8_t ArchiveReader::readByte()
{
    if (!need(1))
        return 0;
    return *m_pos++;
}

uint16_t ArchiveReader::readUInt16()
{
    if (!need(2))
        return 0;
    const uint16_t v = static_cast<uint16_t>(m_pos[0] | (m_pos[1] << 8));
    m_pos += 2;
    return v;
}

uint32_t ArchiveReader::readUInt32()
{
    if (!need(4))
        return 0;
    const uint32_t v = static_cast<uint32_t>(m_pos[0]) | (static_cast<uint32_t>(m_pos[1]) << 8)
        | (static_cast<uint32_t>(m_pos[2]) << 16) | (static_cast<uint32_t>(m_pos[3]) << 24);
    m_pos += 4;
    return v;
}

uint64_t ArchiveReader::readUInt64()
{
    const uint64_t low = readUInt32();
    const uint64_t high = readUInt32();
    return low | (high << 32);
}

double ArchiveReader::readDouble()
{
    return std::bit_cast<double>(readUInt64());
}

DateTime ArchiveReader::readDateTime()
{
    const int32_t status = readInt32();
    const double date = readDouble();
    // A status the date type does not know is taken as invalid.
    if (status == DateTime::Valid || status == DateTime::Null)
        return DateTime(date, static_cast<DateTime::Status>(status));
    return DateTime(date, DateTime::Invalid);
}

uint64_t ArchiveReader::readStringLength(bool& wide)
{
    wide = false;
    uint8_t b = readByte();
    if (b < 0xFF)
        return b;
    uint16_t w = readUInt16();
    if (w == kWideMarker) {
        wide = true;
        b = readByte();
        if (b < 0xFF)
            return b;
        w = readUInt16();
    }
    if (w < 0xFFFF)
        return w;
    const uint32_t d = readUInt32();
    if (d < 0xFFFFFFFFu)
        return d;
    return readUInt64();
}

void ArchiveReader::readString(std::string& out)
{
    bool wide = false;
    const uint64_t length = readStringLength(wide);
    const uint64_t unit = wide ? 2 : 1;
    if (failed() || length > remaining() / unit) {
        fail(ArchiveError::Truncated);
        out.clear();
        return;
    }
    const size_t n = static_cast<size_t>(length);
    const uint8_t* p = m_pos;
    m_pos += n * unit;
    if (!wide) {
        if (isAscii(p, n))
            out.assign(reinterpret_cast<const char*>(p), n);
        else
            assignCp1252(out, p, n);
        return;
    }
    std::u16string units(n, u'\0');
    for (size_t i = 0; i < n; ++i)
        units[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    out = utf16ToUtf8(units);
}

std::string_view ArchiveReader::readLine()
{
    const uint8_t* start = m_pos;
    const uint8_t* p = start;
    while (p < m_end && *p != '\n')
        ++p;
    std::string_view line(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
    m_pos = p < m_end ? p + 1 : p;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

int ArchiveReader::classAtIndex(uint32_t index, std::string_view className)
{
    // Indices grow with every entry, so the list is sorted: a file declaring many classes
    // must not make every reference a linear search.
    const auto c = std::lower_bound(m_classes.begin(), m_classes.end(), index,
                                    [](const ClassEntry& e, uint32_t i) { return e.index < i; });
    if (c == m_classes.end() || c->index != index) {
        fail(ArchiveError::BadClassIndex);
        return -1;
    }
    if (c->name != className) {
        fail(ArchiveError::WrongClass);
        return -1;
    }
    return c->schema;
}

int ArchiveReader::readObjectStart(std::string_view className)
{
    if (failed())
        return -1;
    const uint16_t tag = readUInt16();
    if (failed())
        return -1;
    if (tag == kNullTag)
        return 0;

    int schema = -1;
    if (tag == kNewClassTag) {
        const uint16_t classSchema = readUInt16();
        const uint16_t nameLength = readUInt16();
        if (!need(nameLength))
            return -1;
        std::string name(reinterpret_cast<const char*>(m_pos), nameLength);
        m_pos += nameLength;
        if (failed())
            return -1;
        if (name != className) {
            fail(ArchiveError::WrongClass);
            return -1;
        }
        m_classes.push_back({m_nextIndex++, classSchema, std::move(name)});
        schema = classSchema;
    } else if (tag == kBigObjectTag) {
        const uint32_t big = readUInt32();
        if (failed())
            return -1;
        if (!(big & kBigClassTag)) {
            fail(ArchiveError::ObjectReference);
            return -1;
        }
        schema = classAtIndex(big & ~kBigClassTag, className);
    } else if (tag & kClassTag) {
        schema = classAtIndex(tag & ~kClassTag, className);
    } else {
        // 1 … 0x7FFE: an object read before. A project never holds one object twice.
        fail(ArchiveError::ObjectReference);
        return -1;
    }
    if (schema < 0)
        return -1;
    if (schema == 0) { // would read as the null object
        fail(ArchiveError::UnknownSchema);
        return -1;
    }
    ++m_nextIndex; // the object itself takes the next index
    return schema;
}

} // namespace rh
