#pragma once
// The numbers of year and track as tag texts hold them, for deciding whether a write would
// change anything ("2001", " 7/12", "0" and the like).
#include <optional>
#include <string_view>

namespace rh {

// The leading decimal number of a text after blanks; nothing when it does not start with a digit.
std::optional<int> leadingTagNumber(std::string_view text);

// Whether a stored number already says what is wanted; zero and below mean "none" on both sides.
bool sameTagNumber(std::optional<int> old, int wanted);

} // namespace rh
