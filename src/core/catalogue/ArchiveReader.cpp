/*
 * Decodes the archive format field by field: integers are put together little-endian at m_pos once
 * need() has checked that enough bytes are in memory. When a source is attached, needMore() and
 * fillTo() ask it for more. Strings are read raw, pointing into the buffer, and are converted to
 * UTF-8 only on request. Object starts keep a sorted class list whose indices share one counter
 * with the objects. Every failure goes through fail(), which moves m_pos and m_filled to the end,
 * so every later need() fails and each read yields zero.
 */
#include "core/catalogue/ArchiveReader.h"

#include "core/base/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rh {
namespace {

// Tag values: 0 is the null object, 0xFFFF declares a class, 0x8000 flags a class index inside the
// tag, 0x7FFF announces a 32-bit tag, and 0xFFFE after a 0xFF length byte marks a wide string.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kWideMarker = 0xFFFE;

bool isAscii(const uint8_t* p, size_t n)
{
    // Eight bytes at a time: this runs over every byte of a project's texts.
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        any |= v;
    }
    for (; i < n; ++i)
        any |= p[i];
    // OR-ing every byte into one word keeps any set high bit in its lane, so one mask test tells
    // whether some byte was 0x80 or above, whatever byte order the memcpy produced.
    return (any & 0x8080808080808080ull) == 0;
}

// The UTF-8 form of every Windows-1252 byte, so a text with umlauts converts in one pass
// into its field (this runs for millions of strings when a large project loads).
struct Cp1252Utf8 {
    uint8_t length[256];
    char bytes[256][4];
};

const Cp1252Utf8& cp1252Utf8()
{
    // Built once on first use as a function-local static; each entry holds the converter's result
    // for that single byte, with at most four bytes copied.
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

void appendCp1252(std::string& out, const uint8_t* p, size_t n)
{
    const Cp1252Utf8& table = cp1252Utf8();
    // Two passes: the first sums the UTF-8 lengths so that out grows in one resize, and the second
    // copies; "Müller" with ü as 0xFC needs 5 + 2 = 7 bytes.
    size_t total = 0;
    for (size_t i = 0; i < n; ++i)
        total += table.length[p[i]];
    const size_t at = out.size();
    out.resize(at + total);
    char* o = out.data() + at;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t len = table.length[p[i]];
        for (uint8_t k = 0; k < len; ++k)
            *o++ = table.bytes[p[i]][k];
    }
}

} // namespace

void ArchiveReader::fail(ArchiveError error)
{
    // Only the first error and its offset are kept; with m_pos and m_filled both at m_end, need()
    // has nothing to hand out, and needMore() stops asking the source because remaining() is zero.
    if (failed())
        return;
    m_error = error;
    m_errorOffset = position();
    m_pos = m_end;
    m_filled = m_end; // nothing is read any more
}

bool ArchiveReader::needMore(size_t bytes)
{
    // The source is asked only when the declared size still holds `bytes`; a length reaching past
    // m_end fails without any read.
    if (remaining() >= bytes)
        fillTo(position() + bytes);
    if (static_cast<size_t>(m_filled - m_pos) >= bytes)
        return true;
    fail(ArchiveError::Truncated);
    return false;
}

void ArchiveReader::fillTo(size_t offset)
{
    if (!m_source || m_begin + offset <= m_filled)
        return;
    // Read ahead in large steps: a source call per field would cost more than the field.
    constexpr size_t kStep = 4 << 20;
    const size_t size = static_cast<size_t>(m_end - m_begin);
    // Asks for at least `offset` bytes, or else 4 MiB past what is already filled, capped at the
    // declared size; with 1 MiB filled and offset 1 MiB + 10, it asks for 5 MiB.
    const size_t available = m_source->fill(std::min(size, std::max(offset, static_cast<size_t>(m_filled - m_begin) + kStep)));
    m_filled = m_begin + std::min(available, size);
    // Only a source returning fewer bytes than the needed `offset` shortens m_end; falling short
    // of the read-ahead step alone is fine.
    if (m_filled < m_end && available < offset) {
        // The data ends sooner than it said (a file that shrank while it was read).
        m_end = m_filled;
        m_pos = std::min(m_pos, m_end);
    }
}

uint64_t ArchiveReader::readUInt64()
{
    // The low word comes first, so the eight bytes are little-endian as a whole.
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
    // Both fields are read before the check, so the position always moves by twelve bytes.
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
    // Lengths escalate: a byte below 0xFF is the length, 0xFF is followed by 16 bits, 0xFFFF there
    // by 32 bits and 0xFFFFFFFF by 64 bits; 0xFFFE in the 16-bit place marks a wide string whose
    // length follows in the same scheme, so FF FE FF 2C 01 is a wide string of 300 units.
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

ArchiveReader::RawString ArchiveReader::readRawString()
{
    bool wide = false;
    const uint64_t length = readStringLength(wide);
    const uint64_t unit = wide ? 2 : 1;
    // Dividing remaining() by the unit before comparing keeps length * unit from overflowing on a
    // hostile 64-bit length; a failure inside readStringLength also ends here, and the empty
    // RawString converts to empty text.
    if (failed() || length > remaining() / unit || !need(static_cast<size_t>(length * unit))) {
        fail(ArchiveError::Truncated);
        return {};
    }
    // The RawString is not a copy: it points into the reader's buffer at the string's first byte.
    const RawString s {m_pos, static_cast<size_t>(length), wide};
    m_pos += s.length * unit;
    return s;
}

bool ArchiveReader::RawString::isPlain() const
{
    return !wide && isAscii(data, length);
}

void ArchiveReader::appendUtf8(std::string& out, const RawString& s)
{
    if (!s.wide) {
        if (isAscii(s.data, s.length))
            out.append(reinterpret_cast<const char*>(s.data), s.length);
        else
            appendCp1252(out, s.data, s.length);
        return;
    }
    // Each unit is built from two bytes, low byte first, and the whole UTF-16 text is converted at
    // once so that surrogate pairs stay together.
    std::u16string units(s.length, u'\0');
    for (size_t i = 0; i < s.length; ++i)
        units[i] = static_cast<char16_t>(s.data[2 * i] | (s.data[2 * i + 1] << 8));
    out += utf16ToUtf8(units);
}

void ArchiveReader::readString(std::string& out)
{
    const RawString s = readRawString();
    // out is cleared even when the read fails, so a failed read leaves it empty rather than
    // holding an earlier value.
    out.clear();
    appendUtf8(out, s);
}

std::string_view ArchiveReader::readLine(bool* ended)
{
    const uint8_t* start = m_pos;
    const uint8_t* p = start;
    for (;;) {
        // Only filled bytes are scanned; when they hold no LF and the data has not ended, the
        // source is asked for one byte past the scan, and the scan resumes where it stopped.
        while (p < m_filled && *p != '\n')
            ++p;
        if (p < m_filled || m_filled >= m_end)
            break;
        const size_t scanned = static_cast<size_t>(p - m_begin);
        fillTo(scanned + 1);
        if (m_filled == m_begin + scanned)
            break; // nothing more came
    }
    std::string_view line(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
    const bool found = p < m_filled;
    // The cursor steps past the LF, or stays at the end of the data when there is none; since
    // need() is bypassed, no error is ever recorded.
    m_pos = found ? p + 1 : p;
    if (ended)
        *ended = found;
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
    // A failed tag read returns 0, which would pass for the null object, so failure is tested
    // first.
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
        // A failure in either 16-bit read above is only caught here, because the failed read
        // yields length 0 and need(0) succeeds.
        if (failed())
            return -1;
        if (name != className) {
            fail(ArchiveError::WrongClass);
            return -1;
        }
        // The class takes the next index and the object the one after; for a file's first object,
        // the class is 1 and the object 2, and a later object of that class is tagged 0x8001.
        m_classes.push_back({m_nextIndex++, classSchema, std::move(name)});
        schema = classSchema;
    } else if (tag == kBigObjectTag) {
        const uint32_t big = readUInt32();
        if (failed())
            return -1;
        // In the 32-bit form the top bit marks a class index; without it the value is an object
        // index, which is refused like the short form.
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
