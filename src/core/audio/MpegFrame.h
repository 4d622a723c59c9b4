#pragma once
// MPEG audio frame headers, read ourselves: id3lib's frame size, frame count and playing time
// are wrong for most files (LIBRARY-NOTES §1.2), and it finds no header at all in some files
// that hold audio behind damaged bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rh {

struct MpegFrame {
    int version = 0;     // 1 = MPEG 1, 2 = MPEG 2, 25 = MPEG 2.5
    int layer = 0;       // 1, 2, 3
    int bitRate = 0;     // bit/s
    int sampleRate = 0;  // Hz
    int channelMode = 0; // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int samplesPerFrame = 0;
    int bytes = 0;       // the whole frame, padding included
};

// The frame a 4-byte header (big-endian) describes; nothing for a free-format or invalid one.
std::optional<MpegFrame> parseMpegFrameHeader(uint32_t header);

struct MpegFrameAt {
    size_t offset = 0;
    MpegFrame frame;
};

// The first frame in file[from, to) (searched up to `searchBytes` past `from`) that starts a
// run of `run` frames of the same version, layer and sample rate, each right after the other;
// a run may also end exactly at `to`.
std::optional<MpegFrameAt> findMpegFrames(std::string_view file, size_t from, size_t to, size_t searchBytes, int run);

} // namespace rh
