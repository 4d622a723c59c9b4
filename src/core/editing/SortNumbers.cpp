/*
 * Checks a run of evenly spaced sort numbers and then gives them to rows in their given order.
 * checkNumbering must pass before numberRows, which writes without checking.
 */
#include "core/editing/SortNumbers.h"

#include "core/base/Format.h"

#include <limits>

namespace rh {

std::optional<std::string> checkNumbering(size_t count, int64_t first, int64_t step)
{
    if (count == 0)
        return std::nullopt;
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // last is the index of the final row, so first + last * step is the final number.
    const auto last = static_cast<int64_t>(count - 1);
    // The numbers run straight from the first to the last, so both ends tell the range;
    // inputs beyond 32 bits are refused before the product could overflow.
    const bool inputsFit = first >= kMin && first <= kMax && step >= kMin && step <= kMax && last <= kMax;
    // With all inputs inside 32 bits, the product fits in 64 bits. For count 3, first 10 and step
    // -5, end is 0, and every number lies between 10 and 0.
    const int64_t end = inputsFit ? first + last * step : 0;
    if (!inputsFit || end < kMin || end > kMax)
        return format("Die Sortiernummern von %lld in Schritten von %lld passen für %lld Zeilen nicht in den Zahlenbereich "
                      "(höchstens %lld). Es wurde nichts geändert.",
                      static_cast<long long>(first), static_cast<long long>(step), static_cast<long long>(count),
                      static_cast<long long>(kMax));
    const int64_t toMinusOne = -1 - first;
    // -1 is hit when -1 - first is a non-negative multiple of step that is at most last steps
    // away. For first 5, step -2 and count 4, the run is 5, 3, 1, -1, so it is refused.
    const bool hitsMinusOne = step == 0 ? first == -1 : toMinusOne % step == 0 && toMinusOne / step >= 0 && toMinusOne / step <= last;
    if (hitsMinusOne)
        return std::string("Die Sortiernummer -1 bedeutet „keine Nummer“ und kann nicht vergeben werden. Es wurde nichts geändert.");
    return std::nullopt;
}

void numberRows(std::span<CListData* const> rows, int32_t first, int32_t step)
{
    // Counted in 64 bits, so the step after the last row cannot overflow.
    int64_t n = first;
    for (CListData* record : rows) {
        record->m_nSortNr = static_cast<int32_t>(n);
        n += step;
    }
}

} // namespace rh
