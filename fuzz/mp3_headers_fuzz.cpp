// Fuzz harness: our own readers of an MP3 file's layout and its MPEG audio: the ID3v2 tag
// size, the tags at the end (APE, Lyrics3, ID3v1), the frame headers and the Xing/Info and
// VBRI headers, walked as the analysis of a file walks them.
//
// Checked on every input: the layout's parts lie inside the file in order; a frame found lies
// inside the range searched; the figures of a VBR header are not negative.
#include "core/audio/MpegFrame.h"
#include "core/audio/XingHeader.h"
#include "core/tagwrite/Mp3Layout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);

    const rh::Mp3Layout layout = rh::mp3LayoutOf(file);
    if (layout.fileSize != size || layout.audioStart > layout.audioEnd || layout.audioEnd > size)
        __builtin_trap();

    if (size >= 4)
        (void)rh::parseMpegFrameHeader(uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3]);

    const size_t from = static_cast<size_t>(layout.audioStart);
    const size_t to = static_cast<size_t>(layout.audioEnd);
    for (int run : {2, 3}) {
        const auto first = rh::findMpegFrames(file, from, to, 256 * 1024, run);
        if (!first)
            continue;
        if (first->offset < from || first->offset >= to || first->frame.bytes <= 0)
            __builtin_trap();
        if (const auto xing = rh::readXingHeader(file, *first)) {
            if (const auto figures = rh::vbrFigures(*xing, to - first->offset))
                if (figures->averageBitRate < 0 || figures->seconds < 0)
                    __builtin_trap();
        }
    }
    return 0;
}
