/*
 * Converts between slider positions and the edit's text. The text is position / divisor written
 * with a decimal comma, and reading it back multiplies by the divisor and rounds.
 */
#include "core/app/ReglerValue.h"

#include "core/base/StringTable.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace rh {
namespace {

// A divisor of 0 is taken as 1, so no call here divides by zero.
int safeDivisor(const ReglerScale& s)
{
    return s.divisor == 0 ? 1 : s.divisor;
}

} // namespace

std::string reglerText(int position, const ReglerScale& scale)
{
    // Without decimals this is integer division, so position 157 with divisor 10 shows "15".
    if (scale.decimals <= 0)
        return std::to_string(position / safeDivisor(scale));
    // to_chars and from_chars ignore the C locale, which the desktop sets from the user's.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(position) / safeDivisor(scale),
                                 std::chars_format::fixed, std::min(scale.decimals, 9));
    std::string text(buf, r.ptr);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::optional<int> reglerPosition(std::string_view text, const ReglerScale& scale)
{
    std::string t(text);
    std::replace(t.begin(), t.end(), ',', '.');
    size_t i = t.find_first_not_of(" \t");
    if (i == std::string::npos)
        return std::nullopt;
    // from_chars does not accept a leading '+', so it is skipped here; a leading '-' is read by
    // from_chars itself.
    if (t[i] == '+')
        ++i;
    double v = 0;
    const auto r = std::from_chars(t.data() + i, t.data() + t.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    // For example, "15,7" becomes 15.7, and with divisor 10 rounds to position 157.
    const double pos = std::round(v * safeDivisor(scale));
    // A position outside int's range gives no value instead of overflowing the cast.
    if (pos < -2147483648.0 || pos > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(pos);
}

bool reglerAcceptsChar(char c, const ReglerScale& scale)
{
    if ((c >= '0' && c <= '9') || c == '-' || c == '+')
        return true;
    return scale.decimals > 0 && (c == '.' || c == ',');
}

std::string reglerRangeMessage(int minimum, int maximum, const ReglerScale& scale)
{
    if (scale.decimals > 0)
        return tr(340, reglerText(minimum, scale), reglerText(maximum, scale));
    // Without decimals, both bounds are shown divided by the divisor as integers.
    return tr(341, minimum / safeDivisor(scale), maximum / safeDivisor(scale));
}

} // namespace rh
