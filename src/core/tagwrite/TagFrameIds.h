#pragma once
// The frame identifiers of an ID3v2 tag, walked over its frame headers ourselves. id3lib
// silently drops every frame it does not know (TSO2, TDRC in a v2.3 tag, …) and TagLib some odd
// ones (a TXXX without description); comparing a rendered tag with the old one shows whether a
// write would lose any.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// Nothing when the tag cannot be walked plainly (ID3v2.2/2.3 unsynchronised as a whole, damaged).
std::optional<std::vector<std::string>> frameIdsOf(std::string_view tag);

} // namespace rh
