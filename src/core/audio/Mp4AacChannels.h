#pragma once
// The channel count of AAC audio in an MP4 file, taken from its decoder configuration. The
// sample entry's own count says 2 for most multichannel files, so TagLib reports 5.1 audio
// as stereo.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rh {

// Reads up to `length` bytes at `offset` (fewer at the end of the file).
using ReadAt = std::function<std::vector<uint8_t>(uint64_t offset, size_t length)>;

// What the decoder configuration of the first sound track with an "mp4a" sample entry says:
// the object type (0x40 AAC, 0x6B MPEG-1 audio, 0x69 MPEG-2 audio), the average bit rate
// (bit/s) and, for AAC with a fixed layout, the channel count.
struct Mp4AudioFacts {
    std::optional<int> objectType;
    std::optional<int> averageBitRate;
    std::optional<int> channels;
};
Mp4AudioFacts mp4AudioFacts(const ReadAt& read, uint64_t fileSize);

// The channel count of the first sound track whose sample entry is "mp4a" with an AAC
// decoder configuration; nullopt when there is none or it names no fixed layout.
std::optional<int> mp4AacChannels(const ReadAt& read, uint64_t fileSize);

} // namespace rh
