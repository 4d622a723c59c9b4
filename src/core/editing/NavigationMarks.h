#pragma once
// Navigation marks (LD_NAVIGATION): setting and counting them over rows, and stepping
// through the rows that carry one (first, previous, next, last, current).
#include "core/catalogue/ListData.h"

#include <span>

namespace rh {

// Sets or clears the mark of every row; returns how many records changed.
int setNavigationMarks(std::span<CListData* const> rows, bool on);
int countNavigationMarks(std::span<CListData* const> rows);

enum class NavigationStep { First, Previous, Next, Last, Current };

// The position of the last hit in the list. A forward search that fails leaves it one past
// the last row and a backward one before the first, so "previous" then starts at the end
// and "next" at the top. The rows are taken as they are at each step; a position left from
// a longer list is clamped to the list.
class NavigationCursor {
public:
    // The row found by the step, or -1.
    int step(NavigationStep step, std::span<CListData* const> rows);
    int position() const { return m_position; }
    void reset() { m_position = -1; }

private:
    int forward(int from, std::span<CListData* const> rows);
    int backward(int from, std::span<CListData* const> rows);

    int m_position = -1;
};

} // namespace rh
