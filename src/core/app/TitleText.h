#pragma once
// Texts of title panels written as a list of string ids: "#1500;1501;1502;1503;" becomes
// the concatenation of those strings; ids of 0 or without a string are skipped.
#include <string>
#include <string_view>

namespace rh {

// A text not starting with "#" is returned as it is.
std::string resolveTitleText(std::string_view text);

} // namespace rh
