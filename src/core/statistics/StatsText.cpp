/*
 * Formats playing times and percentage shares for the statistics.
 */
#include "core/statistics/StatsText.h"

#include "core/base/Format.h"

namespace rh {

std::string playingTimeText(int64_t seconds)
{
    return format("%lld:%02d:%02d", static_cast<long long>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
}

std::string shareText(int64_t part, int64_t whole)
{
    if (whole <= 0)
        return "-";
    // Rounds half up to tenths: 1 of 8 gives 125 tenths, shown as "12,5 %".
    const long long tenths = (part * 1000 + whole / 2) / whole;
    return format("%lld,%lld %%", tenths / 10, tenths % 10);
}

} // namespace rh
