#pragma once
// The numbers of a slider pair (slider plus edit): the edit shows position / divisor with a
// number of decimals and a decimal comma, and a typed text goes back to a slider position.
#include <optional>
#include <string>
#include <string_view>

namespace rh {

struct ReglerScale {
    int divisor = 1;
    int decimals = 0;
};

// "%0.*f" of position / divisor with "," for "."; the plain integer without decimals.
std::string reglerText(int position, const ReglerScale& scale);

// The position for a typed text ("," read as "."), rounded to the nearest step; nothing when
// the text holds no number.
std::optional<int> reglerPosition(std::string_view text, const ReglerScale& scale);

// Digits, "-", "+", and "." or "," only with decimals.
bool reglerAcceptsChar(char c, const ReglerScale& scale);

// The message for a number outside minimum … maximum (slider positions): string 340 with
// both bounds as texts when there are decimals, else string 341.
std::string reglerRangeMessage(int minimum, int maximum, const ReglerScale& scale);

} // namespace rh
