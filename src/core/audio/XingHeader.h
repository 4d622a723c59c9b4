#pragma once
// The VBR header (Xing/Info) in the first MPEG audio frame, read ourselves: the tag library
// gets average bit rate and playing time of MPEG-2 and MPEG-2.5 files wrong by a factor of two
// (it always assumes 1152 samples per frame).
#include <cstdint>
#include <optional>
#include <string_view>

namespace rh {

struct XingInfo {
    uint32_t frames = 0; // 0 when the header does not give it
    uint32_t bytes = 0;  // 0 when the header does not give it
    int sampleRate = 0;
    int samplesPerFrame = 0;
    bool isVbr = false;  // "Xing" (VBR) rather than "Info" (CBR written by LAME)
};

// Looks for the first frame header at `offset` (or within a few KiB after it) and reads its
// Xing/Info header. Nothing when there is none.
std::optional<XingInfo> readXingHeader(std::string_view file, size_t offset);

// Average bit rate in bit/s (rounded down to a multiple of 1000, as the tag library reports it)
// and playing time in whole seconds (rounded), from the header; nothing when frames are unknown.
struct VbrFigures {
    int averageBitRate = 0;
    int seconds = 0;
};
std::optional<VbrFigures> vbrFigures(const XingInfo& xing, uint64_t audioBytes);

} // namespace rh
