/*
 * Parses 4-byte MPEG audio frame headers into version, layer, rates, channel mode and frame
 * length, and finds where a stream starts by trying each byte offset until the header there is
 * followed by enough further headers of the same version, layer and sample rate at the offsets
 * their lengths predict.
 */
#include "core/audio/MpegFrame.h"

namespace rh {
namespace {

// kbit/s by bit-rate index: [MPEG 1 / MPEG 2 and 2.5][layer - 1][index]
constexpr int kBitRates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};

uint32_t be32(std::string_view s, size_t pos)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(s[pos])) << 24)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 1])) << 16)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 2])) << 8)
         | static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 3]));
}

std::optional<MpegFrame> frameAt(std::string_view file, size_t pos, size_t to)
{
    // A candidate needs 0xFF as its first byte and all four header bytes before `to`.
    if (pos + 4 > to || static_cast<uint8_t>(file[pos]) != 0xFF)
        return std::nullopt;
    return parseMpegFrameHeader(be32(file, pos));
}

bool sameStream(const MpegFrame& a, const MpegFrame& b)
{
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

} // namespace

std::optional<MpegFrame> parseMpegFrameHeader(uint32_t h)
{
    // The top eleven bits are the sync pattern.
    if ((h & 0xFFE00000u) != 0xFFE00000u)
        return std::nullopt;
    const int versionBits = (h >> 19) & 3;
    const int layerBits = (h >> 17) & 3;
    const int bitRateBits = (h >> 12) & 15;
    const int rateBits = (h >> 10) & 3;
    // Rejects the reserved version and layer codes, bit-rate indexes 0 and 15 and sample-rate code
    // 3, so every accepted frame has a non-zero bit rate and sample rate.
    if (versionBits == 1 || layerBits == 0 || bitRateBits == 0 || bitRateBits == 15 || rateBits == 3)
        return std::nullopt;
    static constexpr int kRates[3] = {44100, 48000, 32000};
    MpegFrame f;
    f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    f.layer = 4 - layerBits;
    f.bitRate = kBitRates[f.version == 1 ? 0 : 1][f.layer - 1][bitRateBits] * 1000;
    // Lower versions halve or quarter the base rate: rate code 0 gives 44100 Hz for MPEG 1 and
    // 11025 Hz for MPEG 2.5.
    f.sampleRate = kRates[rateBits] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
    f.channelMode = (h >> 6) & 3;
    const int padding = (h >> 9) & 1;
    if (f.layer == 1) {
        f.samplesPerFrame = 384;
        f.bytes = (12 * f.bitRate / f.sampleRate + padding) * 4;
    } else {
        f.samplesPerFrame = f.layer == 3 && f.version != 1 ? 576 : 1152;
        // MPEG 1 Layer III at 128 kbit/s and 44100 Hz: 1152 / 8 * 128000 / 44100 = 417 bytes, 418
        // with padding.
        f.bytes = f.samplesPerFrame / 8 * f.bitRate / f.sampleRate + padding;
    }
    return f;
}

std::optional<MpegFrameAt> findMpegFrames(std::string_view file, size_t from, size_t to, size_t searchBytes, int run)
{
    to = std::min(to, file.size());
    const size_t last = std::min(to, from + searchBytes);
    for (size_t pos = from; pos < last; ++pos) {
        const auto first = frameAt(file, pos, to);
        if (!first)
            continue;
        size_t next = pos + static_cast<size_t>(first->bytes);
        int found = 1;
        while (found < run && next < to) {
            const auto f = frameAt(file, next, to);
            if (!f || !sameStream(*first, *f))
                break;
            next += static_cast<size_t>(f->bytes);
            ++found;
        }
        // A run cut short by the end of the range still counts when its last frame ends exactly at
        // `to`, even a single frame.
        if (found >= run || next == to)
            return MpegFrameAt {pos, *first};
    }
    return std::nullopt;
}

} // namespace rh
