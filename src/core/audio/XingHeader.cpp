/*
 * readXingHeader looks behind the given first MPEG frame for a Xing/Info tag after the Layer III
 * side information, and otherwise for a VBRI tag at a fixed offset. It returns frame and byte
 * counts plus LAME delay and padding. vbrFigures turns those counts into an average bit rate and a
 * playing time. Each read is checked against the file view's size, and values the header lacks
 * keep their defaults.
 */
#include "core/audio/XingHeader.h"

#include <cmath>

namespace rh {
namespace {

// Bytes are cast to uint8_t before shifting so that chars with the top bit set are not
// sign-extended. The caller must ensure pos + 4 fits in the view.
uint32_t be32(std::string_view s, size_t pos)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(s[pos])) << 24)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 1])) << 16)
         | (static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 2])) << 8)
         | static_cast<uint32_t>(static_cast<uint8_t>(s[pos + 3]));
}

// The 4 counts the frame header bytes before the 32.
constexpr size_t kVbriOffset = 4 + 32; // always 32 bytes after the header, whatever the mode
constexpr size_t kTocBytes = 100;
constexpr size_t kLameDelayOffset = 21; // 12 bits delay, 12 bits padding, from the start of "LAME"

} // namespace

std::optional<XingInfo> readXingHeader(std::string_view file, const MpegFrameAt& first)
{
    const MpegFrame& f = first.frame;
    XingInfo x;
    x.sampleRate = f.sampleRate;
    x.samplesPerFrame = f.samplesPerFrame;

    // Side information lies between the header and the Xing tag (Layer III only).
    const bool mono = f.channelMode == 3;
    // Side-information size is 17 bytes (mono) or 32 for MPEG-1, and 9 or 17 for other versions.
    // For example, an MPEG-1 stereo frame at offset 1000 puts the tag at 1000 + 4 + 32 = 1036.
    size_t side = 0;
    if (f.layer == 3)
        side = f.version == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const size_t tag = first.offset + 4 + side;
    if (tag + 8 <= file.size()) {
        const std::string_view id = file.substr(tag, 4);
        if (id == "Xing" || id == "Info") {
            x.isVbr = id == "Xing";
            const uint32_t flags = be32(file, tag + 4);
            size_t p = tag + 8;
            // Flag bits 0 to 3 mark frames, bytes, a 100-byte TOC and a 4-byte quality field,
            // stored in that order. p advances past each present field so the LAME tag is found
            // after them.
            if ((flags & 1) && p + 4 <= file.size()) {
                x.frames = be32(file, p);
                p += 4;
            }
            if ((flags & 2) && p + 4 <= file.size()) {
                x.bytes = be32(file, p);
                p += 4;
            }
            p += (flags & 4) ? kTocBytes : 0;
            p += (flags & 8) ? 4 : 0;
            // The bounds check keeps the 4 bytes read at p + 20 inside the view. Masking to 24
            // bits keeps bytes 21 to 23. For example, 0x24 0x02 0x40 gives delay 0x240 = 576 and
            // padding 0x240 = 576.
            if (p + kLameDelayOffset + 3 <= file.size() && file.substr(p, 4) == "LAME") {
                const uint32_t both = be32(file, p + kLameDelayOffset - 1) & 0xffffffu;
                x.encoderDelay = static_cast<int>(both >> 12);
                x.encoderPadding = static_cast<int>(both & 0xfffu);
            }
            return x;
        }
    }
    const size_t vbri = first.offset + kVbriOffset;
    // VBRI stores the byte count at +10 and the frame count at +14, so 18 bytes must be present.
    if (vbri + 18 <= file.size() && file.substr(vbri, 4) == "VBRI") {
        x.isVbr = true;
        x.bytes = be32(file, vbri + 10);
        x.frames = be32(file, vbri + 14);
        return x;
    }
    return std::nullopt;
}

std::optional<VbrFigures> vbrFigures(const XingInfo& x, uint64_t audioBytes)
{
    if (x.frames == 0 || x.sampleRate <= 0 || x.samplesPerFrame <= 0)
        return std::nullopt;
    // Without a byte count in the header, the bytes present in the file are used instead.
    const uint64_t bytes = x.bytes ? x.bytes : audioBytes;
    // For example, 10000 frames × 1152 samples / 44100 Hz ≈ 261.2 s. With 4,000,000 bytes this
    // gives about 122,511 bit/s, reported as 122000.
    double seconds = static_cast<double>(x.frames) * x.samplesPerFrame / x.sampleRate;
    if (seconds <= 0.0 || bytes == 0)
        return std::nullopt;
    VbrFigures v;
    const double bitRate = static_cast<double>(bytes) * 8.0 / seconds;
    // The rate is clamped before the int conversion so a tiny duration cannot overflow it.
    v.averageBitRate = static_cast<int>(std::min(bitRate, 2.0e9) / 1000.0) * 1000;
    // If under half the announced bytes are present, the time comes from those bytes. For example,
    // 1,500,000 present of 4,000,000 at 122,511 bit/s gives about 98 s.
    if (audioBytes < bytes / 2)
        seconds = static_cast<double>(audioBytes) * 8.0 / bitRate;
    v.seconds = static_cast<int>(std::llround(seconds));
    return v;
}

} // namespace rh
