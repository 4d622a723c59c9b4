#include "core/audio/XingHeader.h"

#include <cmath>

namespace rh {
namespace {

uint32_t be32(std::string_view s, size_t pos)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(s[pos])) << 24)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 1])) << 16)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 2])) << 8)
         | static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 3]));
}

struct FrameHeader {
    int version = 0; // 1 = MPEG 1, 2 = MPEG 2, 25 = MPEG 2.5
    int layer = 0;   // 1, 2, 3
    int sampleRate = 0;
    bool mono = false;
};

std::optional<FrameHeader> parseHeader(uint32_t h)
{
    if ((h & 0xFFE00000u) != 0xFFE00000u)
        return std::nullopt;
    static const int rates[3] = {44100, 48000, 32000};
    const int versionBits = (h >> 19) & 3;
    const int layerBits = (h >> 17) & 3;
    const int rateBits = (h >> 10) & 3;
    const int bitrateBits = (h >> 12) & 15;
    if (versionBits == 1 || layerBits == 0 || rateBits == 3 || bitrateBits == 15)
        return std::nullopt;
    FrameHeader f;
    f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    f.layer = 4 - layerBits;
    f.sampleRate = rates[rateBits] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
    f.mono = ((h >> 6) & 3) == 3;
    return f;
}

} // namespace

std::optional<XingInfo> readXingHeader(std::string_view file, size_t offset)
{
    const size_t limit = std::min(file.size(), offset + 8192);
    for (size_t pos = offset; pos + 4 <= limit; ++pos) {
        if (static_cast<uint8_t>(file[pos]) != 0xFF)
            continue;
        const auto header = parseHeader(be32(file, pos));
        if (!header)
            continue;
        // Side information lies between the header and the Xing tag (Layer III only).
        size_t side = 0;
        if (header->layer == 3)
            side = header->version == 1 ? (header->mono ? 17 : 32) : (header->mono ? 9 : 17);
        const size_t tag = pos + 4 + side;
        if (tag + 8 > file.size())
            return std::nullopt;
        const std::string_view id = file.substr(tag, 4);
        if (id != "Xing" && id != "Info")
            return std::nullopt; // the first frame has no VBR header
        XingInfo x;
        x.isVbr = id == "Xing";
        x.sampleRate = header->sampleRate;
        x.samplesPerFrame = header->layer == 1 ? 384 : (header->layer == 2 || header->version == 1) ? 1152 : 576;
        const uint32_t flags = be32(file, tag + 4);
        size_t p = tag + 8;
        if ((flags & 1) && p + 4 <= file.size()) {
            x.frames = be32(file, p);
            p += 4;
        }
        if ((flags & 2) && p + 4 <= file.size())
            x.bytes = be32(file, p);
        return x;
    }
    return std::nullopt;
}

std::optional<VbrFigures> vbrFigures(const XingInfo& x, uint64_t audioBytes)
{
    if (x.frames == 0 || x.sampleRate <= 0 || x.samplesPerFrame <= 0)
        return std::nullopt;
    const uint64_t bytes = x.bytes ? x.bytes : audioBytes;
    const double seconds = static_cast<double>(x.frames) * x.samplesPerFrame / x.sampleRate;
    if (seconds <= 0.0)
        return std::nullopt;
    VbrFigures v;
    const double bitRate = static_cast<double>(bytes) * 8.0 / seconds;
    v.averageBitRate = static_cast<int>(std::min(bitRate, 2.0e9) / 1000.0) * 1000;
    v.seconds = static_cast<int>(std::llround(seconds));
    return v;
}

} // namespace rh
