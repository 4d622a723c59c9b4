#pragma once
// An ID3v2 tag as a list of frames, walked and rendered by our own code. Each frame keeps its
// flags and its stored data byte for byte (compressed, encrypted or grouped frames alike), so
// that a write can carry every frame it does not change over unaltered: the tag libraries drop
// or re-encode what they do not know. Only a whole-tag unsynchronisation of ID3v2.2/2.3 is
// undone (its frames are defined on the resynchronised bytes), and such a tag is written back
// without it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct RawFrame {
    std::string id;     // 3 characters in ID3v2.2, 4 in ID3v2.3/2.4
    uint8_t status = 0; // the two flag bytes of ID3v2.3/2.4, as stored
    uint8_t format = 0;
    std::string data;   // as stored
    int origin = -1;    // index in the tag as read; -1 for a frame made by this program
};

struct RawTag {
    int major = 3;
    int revision = 0;
    uint8_t flags = 0; // header flags as read
    std::vector<RawFrame> frames;
    size_t size = 0;   // bytes of the tag as read, header to the end of its padding or footer
};

enum class RawTagProblem : uint8_t { None, UnknownVersion, Unwalkable };

struct RawTagRead {
    std::optional<RawTag> tag;
    RawTagProblem problem = RawTagProblem::None;
    // An unwalkable tag whose last frame claims more bytes than the tag holds: the frames with
    // that one cut to what is there. For reading the texts only, never for a write.
    std::optional<RawTag> cutTag;
};

// `tagBytes`: the tag from its header on (the rest of the file may follow).
RawTagRead readRawTag(std::string_view tagBytes);

// The tag with its frames, padded to at least `minimumSize` bytes; no extended header, no
// footer, and no whole-tag unsynchronisation in ID3v2.2/2.3 (ID3v2.4 keeps its header flag;
// its frames carry their own). Empty when a frame is too large for the version.
std::string renderRawTag(const RawTag& tag, size_t minimumSize);

// The frame's content without group byte, data length indicator or ID3v2.4 unsynchronisation;
// nothing when it is compressed or encrypted.
std::optional<std::string> frameContent(const RawFrame& frame, int major);

// Undo / apply the unsynchronisation scheme (FF 00 → FF; FF followed by 00 or E0..FF gets 00).
std::string resynchronised(std::string_view bytes);
std::string unsynchronised(std::string_view bytes);

// True for an ID3v2.3/2.4 tag with a compressed frame (id3lib crashes on those).
bool hasCompressedFrame(const RawTag& tag);

} // namespace rh
