#pragma once
// The metadata blocks of a FLAC file and where its audio frames begin, read from the bytes
// without trusting them: every length is checked against what is there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

enum FlacBlockType : uint8_t {
    kFlacStreamInfo = 0,
    kFlacPadding = 1,
    kFlacVorbisComment = 4,
    kFlacPicture = 6,
};

struct FlacBlock {
    uint8_t type = 0;
    std::string body; // as stored (a padding block's zeros too)
};

struct FlacLayout {
    std::string_view prefix; // an ID3v2 tag before "fLaC", kept as it is
    std::vector<FlacBlock> blocks;
    std::string_view audio;  // the frames, to the end of the file
};

// Empty on success, else why the file cannot be written (German).
std::string readFlacLayout(std::string_view bytes, FlacLayout& out);

// "fLaC" and the blocks, the last one marked as such (the prefix not included).
// Empty when a block is too long for the 24-bit length.
std::string renderFlacMetadata(const std::vector<FlacBlock>& blocks);

} // namespace rh
