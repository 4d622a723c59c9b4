#include "core/audio/Util_WAV.h"

#include "core/audio/WavCodecTable.h"
#include "core/base/StringTable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Random access to the bytes of a file or of a memory image. readAt returns how many bytes
// it could give (fewer at the end of the input).
class ByteInput {
public:
    virtual ~ByteInput() = default;
    virtual uint64_t size() const = 0;
    virtual size_t readAt(uint64_t offset, uint8_t* out, size_t count) = 0;
};

class MemoryInput final : public ByteInput {
public:
    MemoryInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint64_t size() const override { return m_size; }
    size_t readAt(uint64_t offset, uint8_t* out, size_t count) override
    {
        if (offset >= m_size)
            return 0;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count, m_size - offset));
        std::memcpy(out, m_data + offset, n);
        return n;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Reads through a 4 KiB window: the usual header (RIFF, fmt, data) lies in the first one,
// so a typical file costs a single read.
class FileInput final : public ByteInput {
public:
    explicit FileInput(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        struct stat st {};
        if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode))
            m_size = static_cast<uint64_t>(st.st_size);
        else
            close();
    }
    ~FileInput() override { close(); }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    uint64_t size() const override { return m_size; }
    size_t readAt(uint64_t offset, uint8_t* out, size_t count) override
    {
        if (count > m_window.size())
            return 0; // the header reader never asks for more
        const bool inWindow = offset >= m_windowStart && offset + count <= m_windowStart + m_windowLength;
        if (!inWindow && !fill(offset))
            return 0;
        const size_t from = static_cast<size_t>(offset - m_windowStart);
        const size_t n = std::min(count, m_windowLength - from);
        std::memcpy(out, m_window.data() + from, n);
        return n;
    }

private:
    bool fill(uint64_t offset)
    {
        if (offset >= m_size || offset > static_cast<uint64_t>(LLONG_MAX))
            return false;
        ssize_t got;
        do {
            got = ::pread(m_fd, m_window.data(), m_window.size(), static_cast<off_t>(offset));
        } while (got < 0 && errno == EINTR);
        if (got <= 0)
            return false;
        m_windowStart = offset;
        m_windowLength = static_cast<size_t>(got);
        return true;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    int m_fd;
    uint64_t m_size = 0;
    std::array<uint8_t, 4096> m_window {};
    uint64_t m_windowStart = 0;
    size_t m_windowLength = 0;
};

uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t le64(const uint8_t* p)
{
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}
bool isId(const uint8_t* p, const char (&id)[5])
{
    return std::memcmp(p, id, 4) == 0;
}

constexpr uint32_t kSizeFromDs64 = 0xFFFFFFFF; // RF64: the real size is in the "ds64" chunk
constexpr uint16_t kFormatExtensible = 0xFFFE;
// A usable format holds at least tag, channels, sample rate, byte rate and block alignment.
constexpr size_t kMinFormatBytes = 14;
// The format record the values are taken from; a shorter chunk leaves the rest zero.
constexpr size_t kFormatRecordBytes = 20;
constexpr size_t kExtensibleFormatBytes = 40;
// Real files have a handful of chunks; this bounds the work on a file of empty chunk headers.
constexpr int kMaxChunks = 512;

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t bitsPerSample = 0;
};

std::optional<Format> parseFormat(const uint8_t* bytes, size_t length)
{
    if (length < kMinFormatBytes)
        return std::nullopt;
    uint8_t record[kExtensibleFormatBytes] {};
    std::memcpy(record, bytes, std::min(length, sizeof record));
    Format f;
    f.tag = le16(record);
    f.channels = le16(record + 2);
    f.sampleRate = le32(record + 4);
    f.avgBytesPerSec = le32(record + 8);
    f.bitsPerSample = le16(record + 14);
    // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID, whose first two
    // bytes are the format tag when the rest is the standard base GUID.
    static constexpr uint8_t kBaseGuidTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (f.tag == kFormatExtensible && length >= kExtensibleFormatBytes
        && std::memcmp(record + 26, kBaseGuidTail, sizeof kBaseGuidTail) == 0)
        f.tag = le16(record + 24);
    return f;
}

uint32_t saturated(uint64_t value)
{
    return static_cast<uint32_t>(std::min<uint64_t>(value, INT32_MAX));
}

bool readWave(ByteInput& in, WavInfo& info)
{
    info = WavInfo {};
    uint8_t head[12];
    if (in.readAt(0, head, sizeof head) < sizeof head || !isId(head + 8, "WAVE"))
        return false;
    const bool rf64 = isId(head, "RF64") || isId(head, "BW64");
    if (!rf64 && !isId(head, "RIFF"))
        return false;

    const uint64_t fileSize = in.size();
    std::optional<Format> format;
    std::optional<uint64_t> dataBytes;
    std::optional<uint64_t> ds64DataSize;
    // The RIFF size is not trusted: broken writers leave it wrong, so chunks are walked up
    // to the end of the file. Offsets are 64-bit, so no size can wrap them around.
    uint64_t offset = sizeof head;
    for (int n = 0; n < kMaxChunks && offset + 8 <= fileSize && !(format && dataBytes); ++n) {
        uint8_t chunk[8];
        if (in.readAt(offset, chunk, sizeof chunk) < sizeof chunk)
            break;
        const uint64_t body = offset + 8;
        uint64_t size = le32(chunk + 4);
        if (rf64 && isId(chunk, "ds64")) {
            uint8_t ds64[16];
            if (size >= sizeof ds64 && in.readAt(body, ds64, sizeof ds64) == sizeof ds64)
                ds64DataSize = le64(ds64 + 8);
        } else if (isId(chunk, "fmt ") && !format) {
            uint8_t bytes[kExtensibleFormatBytes];
            const size_t wanted = static_cast<size_t>(std::min<uint64_t>(size, sizeof bytes));
            format = parseFormat(bytes, in.readAt(body, bytes, wanted));
        } else if (isId(chunk, "data") && !dataBytes) {
            if (rf64 && size == kSizeFromDs64)
                size = ds64DataSize.value_or(fileSize - body);
            // A cut recording declares more than it holds: count what is there.
            dataBytes = std::min(size, fileSize - body);
        }
        if (size > fileSize - body)
            break; // the chunk runs to (or past) the end of the file
        offset = body + size + (size & 1); // odd chunks carry a pad byte
    }
    if (!format)
        return false;

    const Format& f = *format;
    info.formatTag = f.tag;
    info.channels = f.channels;
    info.bitsPerSample = f.bitsPerSample;
    info.avgBytesPerSec = f.avgBytesPerSec;
    info.dataBytes = dataBytes.value_or(0);
    info.version = rh::wavCodecName(f.tag);
    info.channelText = CUtil_WAV::channelText(f.channels);
    info.bitRate = saturated(uint64_t {f.channels} * f.bitsPerSample * f.sampleRate / 1000);
    info.sampleRate = f.sampleRate;
    if (f.avgBytesPerSec > 0)
        info.lengthSeconds = saturated((info.dataBytes + f.avgBytesPerSec / 2) / f.avgBytesPerSec);
    return true;
}

} // namespace

bool CUtil_WAV::read(const std::string& path, WavInfo& info)
{
    FileInput in(path);
    if (!in.isOpen()) {
        info = WavInfo {};
        return false;
    }
    return readWave(in, info);
}

bool CUtil_WAV::read(const uint8_t* data, size_t size, WavInfo& info)
{
    MemoryInput in(data, size);
    return readWave(in, info);
}

std::string CUtil_WAV::channelText(unsigned channels)
{
    if (channels == 1)
        return std::string(rh::loadString(304));
    if (channels == 2)
        return std::string(rh::loadString(305));
    return rh::tr(306, channels);
}
