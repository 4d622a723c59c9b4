/*
 * Encodes the archive format into a buffer that room() hands out piece by piece and makeRoom()
 * passes to the sink when full. A run writer keeps all its bytes instead, growing its buffer, and
 * starts with a copy of its parent's class list and an index counter moved past the objects before
 * it. appendRun() can then splice those bytes into the parent. Strings take the narrowest of three
 * forms, and class and object indices share one counter.
 */
#include "core/catalogue/ArchiveWriter.h"

#include "core/base/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rh {
namespace {

constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kWideMarker = 0xFFFE;

// The sink of a run, which never hands anything on.
ArchiveSink& noSink()
{
    static MemorySink none;
    return none;
}

} // namespace

ArchiveWriter::ArchiveWriter(ArchiveSink& sink)
    : m_sink(sink), m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)), m_capacity(kBufferSize)
{
}

// The run starts at from's next index plus objectsBefore: with from at 10 and three objects
// before, the run's first object takes 13.
ArchiveWriter::ArchiveWriter(const ArchiveWriter& from, uint32_t objectsBefore, size_t capacity)
    : m_sink(noSink()), m_buffer(std::make_unique_for_overwrite<char[]>(capacity)), m_capacity(capacity),
      m_isRun(true), m_nextIndex(from.m_nextIndex + objectsBefore), m_classes(from.m_classes)
{
}

void ArchiveWriter::appendRun(std::string_view bytes, uint32_t objects, bool runOk)
{
    m_ok = m_ok && runOk;
    // The parent's own buffered bytes go out first, so the run follows them in order.
    flush();
    if (m_ok && !bytes.empty())
        m_ok = m_sink.write(bytes.data(), bytes.size());
    // Counted even when nothing was written, so the parent's later indices agree with the numbers
    // the run gave out.
    m_nextIndex += objects;
}

ArchiveWriter::~ArchiveWriter()
{
    flush();
}

bool ArchiveWriter::flush()
{
    if (m_isRun)
        return m_ok;
    if (m_ok && m_size > 0)
        m_ok = m_sink.write(m_buffer.get(), m_size);
    // The buffer is emptied even after a failed write, so later bytes are still collected and then
    // dropped.
    m_size = 0;
    return m_ok;
}

void ArchiveWriter::makeRoom(size_t n)
{
    if (m_isRun) { // a run keeps all it writes
        // At least doubled: a capacity of 1024 holding 1000 bytes grows to 2048 for a 100-byte
        // request.
        const size_t capacity = std::max(2 * m_capacity, m_size + n);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(grown.get(), m_buffer.get(), m_size);
        m_buffer = std::move(grown);
        m_capacity = capacity;
        return;
    }
    flush();
    if (n > m_capacity) { // one text longer than the buffer
        m_buffer = std::make_unique_for_overwrite<char[]>(n);
        m_capacity = n;
    }
}

void ArchiveWriter::writeUInt64(uint64_t v)
{
    writeUInt32(static_cast<uint32_t>(v));
    writeUInt32(static_cast<uint32_t>(v >> 32));
}

void ArchiveWriter::writeDouble(double v)
{
    writeUInt64(std::bit_cast<uint64_t>(v));
}

void ArchiveWriter::writeDateTime(const DateTime& dt)
{
    writeInt32(static_cast<int32_t>(dt.status()));
    writeDouble(dt.oleDate());
}

void ArchiveWriter::writeStringLength(uint64_t length)
{
    // 0xFFFE is never written as a 16-bit length because the reader takes it as the wide marker,
    // so such a length takes the 32-bit form; a length of 300 becomes FF 2C 01.
    if (length < 0xFF) {
        writeByte(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        writeByte(0xFF);
        writeUInt16(static_cast<uint16_t>(length));
    } else if (length < 0xFFFFFFFFu) {
        writeByte(0xFF);
        writeUInt16(0xFFFF);
        writeUInt32(static_cast<uint32_t>(length));
    } else {
        writeByte(0xFF);
        writeUInt16(0xFFFF);
        writeUInt32(0xFFFFFFFFu);
        writeUInt64(length);
    }
}

void ArchiveWriter::writeString(std::string_view utf8)
{
    if (isAsciiText(utf8)) {
        writeStringLength(utf8.size());
        append(utf8);
    } else if (!writeCp1252String(utf8)) {
        writeWideString(utf8);
    }
}

bool ArchiveWriter::writeCp1252String(std::string_view utf8)
{
    // Straight into the buffer, without a converted copy: count and check, then write.
    size_t count = 0;
    // count is in characters, the length unit of an 8-bit string; ASCII bytes skip decoding.
    for (size_t i = 0; i < utf8.size(); ++count) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const char32_t cp = nextCodePoint(utf8, i);
        if ((cp >= 0xDC80 && cp <= 0xDCFF) || cp1252ByteOf(cp) < 0)
            return false; // an invalid UTF-8 byte or a character beyond the code page: wide
    }
    writeStringLength(count);
    // Room for the whole text is reserved once, since each character becomes exactly one byte.
    char* out = room(count);
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            ++i;
        } else {
            *out++ = static_cast<char>(cp1252ByteOf(nextCodePoint(utf8, i)));
        }
    }
    return true;
}

void ArchiveWriter::writeWideString(std::string_view utf8)
{
    // UTF-16 as utf8ToUtf16 makes it, written unit by unit.
    size_t units = 0;
    // Counted first because the length comes before the units; a code point above U+FFFF needs a
    // surrogate pair.
    for (size_t i = 0; i < utf8.size();)
        units += nextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
    writeByte(0xFF);
    writeUInt16(kWideMarker);
    writeStringLength(units);
    char* out = room(2 * units);
    const auto put = [&out](uint32_t u) {
        *out++ = static_cast<char>(u & 0xFF);
        *out++ = static_cast<char>(u >> 8);
    };
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // For U+1F600, 0xF600 >> 10 gives 0xD83D and 0xF600 & 0x3FF gives 0xDE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
}

void ArchiveWriter::writeLine(std::string_view text)
{
    append(text);
    append("\r\n");
}

void ArchiveWriter::writeObjectStart(std::string_view className, uint16_t schema)
{
    // Linear search over the declared classes, in the order they were declared.
    for (const auto& [name, index] : m_classes) {
        if (name != className)
            continue;
        // Indices up to 0x7FFE fit the short tag (0x8000 | 0x7FFE is 0xFFFE); 0x7FFF would make
        // 0xFFFF, the new-class tag, so larger indices use the 32-bit form.
        if (index < kBigObjectTag) {
            writeUInt16(static_cast<uint16_t>(kClassTag | index));
        } else {
            writeUInt16(kBigObjectTag);
            writeUInt32(kBigClassTag | index);
        }
        ++m_nextIndex;
        return;
    }
    if (m_isRun) {
        m_ok = false; // the run's bytes would claim an index the writer it joins has not given
        return;
    }
    writeUInt16(kNewClassTag);
    writeUInt16(schema);
    writeUInt16(static_cast<uint16_t>(className.size()));
    append(className);
    // The class takes one index and the object the next, the same order in which the reader counts
    // them.
    m_classes.emplace_back(std::string(className), m_nextIndex++);
    ++m_nextIndex;
}

} // namespace rh
