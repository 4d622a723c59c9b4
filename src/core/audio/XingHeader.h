#pragma once
// The VBR header in the first MPEG audio frame (Xing/Info, or VBRI), read ourselves: the tag
// library gets average bit rate and playing time of MPEG-2 and MPEG-2.5 files wrong by a factor
// of two (it always assumes 1152 samples per frame) and misses the header behind a large tag.
#include "core/audio/MpegFrame.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rh {

struct XingInfo {
    uint32_t frames = 0; // 0 when the header does not give it
    uint32_t bytes = 0;  // 0 when the header does not give it
    int sampleRate = 0;
    int samplesPerFrame = 0;
    bool isVbr = false;  // "Xing" or "VBRI" (VBR) rather than "Info" (CBR written by LAME)
    // From LAME's extension of the Xing/Info header: samples the encoder added before and
    // after the audio (-1 without that extension).
    int encoderDelay = -1;
    int encoderPadding = -1;
};

// The VBR header of the given first frame; nothing when it has none.
std::optional<XingInfo> readXingHeader(std::string_view file, const MpegFrameAt& first);

// Average bit rate in bit/s (rounded down to a multiple of 1000, as the tag library reports it)
// and playing time in whole seconds (rounded), from the header; nothing when frames are unknown.
// `audioBytes` is what the file holds from the first frame on: when that is less than half of
// what the header announces, the file was cut short, and the time is that of the bytes there.
struct VbrFigures {
    int averageBitRate = 0;
    int seconds = 0;
};
std::optional<VbrFigures> vbrFigures(const XingInfo& xing, uint64_t audioBytes);

} // namespace rh
