#pragma once
// A Vorbis comment list (FLAC's VORBIS_COMMENT block, the comment packet of Ogg Vorbis and
// Opus) as stored bytes: the vendor string and every "KEY=value" entry exactly as read, so
// entries a write leaves alone come back byte for byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct VorbisComments {
    std::string vendor;
    std::vector<std::string> entries;
};

// Reads a list from the front of `bytes`; `used` gets the bytes it takes. False for a list
// that does not fit the bytes.
bool parseVorbisComments(std::string_view bytes, VorbisComments& out, size_t& used);
std::string renderVorbisComments(const VorbisComments& comments);

// The key of an entry (before the first '='), and whether it is `key` (ASCII case ignored).
std::string_view commentKey(std::string_view entry);
bool hasCommentKey(std::string_view entry, std::string_view key);
std::string_view commentValue(std::string_view entry);

} // namespace rh
