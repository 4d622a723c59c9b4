/*
 * Sets, counts and steps through navigation marks over a list of rows. NavigationCursor keeps only
 * the index of the last hit, and each step re-reads the marks of the rows it is given. forward and
 * backward set the position to the hit, or on a miss to just past the end they ran off.
 */
#include "core/editing/NavigationMarks.h"

#include <algorithm>

namespace rh {

int setNavigationMarks(std::span<CListData* const> rows, bool on)
{
    int changed = 0;
    for (CListData* record : rows) {
        // Only rows whose mark differs are written and counted.
        if (record->hasNavigation() != on) {
            record->setNavigation(on);
            ++changed;
        }
    }
    return changed;
}

int countNavigationMarks(std::span<CListData* const> rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const CListData* r) { return r->hasNavigation(); }));
}

int NavigationCursor::step(NavigationStep step, std::span<CListData* const> rows)
{
    const int n = static_cast<int>(rows.size());
    // The clamp to -1..n keeps a position from a longer list in range. With n 5 and a stored 9,
    // Next searches from 6, finds nothing and returns -1.
    m_position = std::clamp(m_position, -1, n);
    switch (step) {
    case NavigationStep::First: return forward(0, rows);
    case NavigationStep::Next: return forward(m_position + 1, rows);
    case NavigationStep::Previous: return backward(m_position - 1, rows);
    case NavigationStep::Last: return backward(n - 1, rows);
    case NavigationStep::Current:
        // Current does not move; it returns the position only while that row still carries a mark.
        return m_position >= 0 && m_position < n && rows[static_cast<size_t>(m_position)]->hasNavigation() ? m_position : -1;
    }
    return -1;
}

int NavigationCursor::forward(int from, std::span<CListData* const> rows)
{
    // Set before the search, so a miss leaves it at rows.size() and a following Previous starts at
    // the last row.
    m_position = static_cast<int>(rows.size());
    for (int r = std::max(from, 0); r < static_cast<int>(rows.size()); ++r) {
        if (rows[static_cast<size_t>(r)]->hasNavigation())
            return m_position = r;
    }
    return -1;
}

int NavigationCursor::backward(int from, std::span<CListData* const> rows)
{
    m_position = -1;
    for (int r = std::min(from, static_cast<int>(rows.size()) - 1); r >= 0; --r) {
        if (rows[static_cast<size_t>(r)]->hasNavigation())
            return m_position = r;
    }
    return -1;
}

} // namespace rh
