/*
 * Reads the leading number of a year or track text and compares it with a wanted value, counting
 * zero and below as no number.
 */
#include "core/tagwrite/TagNumbers.h"

namespace rh {

std::optional<int> leadingTagNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long v = 0;
    // Stops once v reaches 10^9, so the cast stays within int; " 7/12" gives 7.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 1000000000; ++i)
        v = v * 10 + (text[i] - '0');
    return static_cast<int>(v);
}

bool sameTagNumber(std::optional<int> old, int wanted)
{
    // A missing old number matches only a wanted zero or below, so nullopt against 0 is true.
    return old ? (*old == wanted || (*old <= 0 && wanted <= 0)) : wanted <= 0;
}

} // namespace rh
