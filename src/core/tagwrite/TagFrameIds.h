#pragma once
// The frames of an ID3v2 tag, walked over their headers ourselves. id3lib silently drops every
// frame it does not know (TSO2, TDRC in a v2.3 tag, …) and TagLib mangles some odd ones (a TXXX
// without description comes back with its text as description); comparing a rendered tag with
// the old one shows whether a write would lose any.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct TagFrame {
    std::string id;
    std::string_view data; // the frame's data as stored
    bool plain = false;    // the data is the frame's content as it is (not compressed, encrypted or unsynchronised)
};

// Nothing when the tag cannot be walked plainly (ID3v2.2/2.3 unsynchronised as a whole, damaged).
std::optional<std::vector<TagFrame>> framesOf(std::string_view tag);
std::optional<std::vector<std::string>> frameIdsOf(std::string_view tag);

// The texts of a user text frame's data (TXXX): the description, then each value, as UTF-8,
// without the empty texts at the end; nothing when the data is no such frame's.
std::optional<std::vector<std::string>> userTextsOf(std::string_view data);

} // namespace rh
