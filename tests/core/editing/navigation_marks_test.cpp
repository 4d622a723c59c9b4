// Navigation marks: bulk setting and stepping through the marked rows.
#include "core/editing/NavigationMarks.h"

#include <gtest/gtest.h>

namespace {

using rh::NavigationStep;

// marks() rebuilds a list of `count` rows with the given indices marked. The cursor is kept
// between calls, so a position from an earlier, longer list carries over.
class Navigation : public ::testing::Test {
protected:
    void marks(size_t count, std::initializer_list<size_t> marked)
    {
        m_records.assign(count, CListData());
        m_rows.clear();
        for (CListData& r : m_records)
            m_rows.push_back(&r);
        for (size_t i : marked)
            m_records[i].setNavigation(true);
    }

    std::vector<CListData> m_records;
    std::vector<CListData*> m_rows;
    rh::NavigationCursor m_cursor;
};

// First and Last jump to the outer marks, while Next and Previous step from the current position.
// Running off an end gives -1, but the position still moves past it, so Previous after "Next → -1"
// returns 7 again.
TEST_F(Navigation, StepsThroughTheMarkedRows)
{
    marks(10, {3, 7});
    const struct {
        NavigationStep step;
        int row;
    } steps[] = {
        {NavigationStep::First, 3},    {NavigationStep::Next, 7},     {NavigationStep::Next, -1},
        {NavigationStep::Previous, 7}, {NavigationStep::Previous, 3}, {NavigationStep::Previous, -1},
        {NavigationStep::Next, 3},     {NavigationStep::Current, 3},  {NavigationStep::Last, 7},
    };
    for (const auto& s : steps)
        EXPECT_EQ(m_cursor.step(s.step, m_rows), s.row) << static_cast<int>(s.step) << " from " << m_cursor.position();
}

TEST_F(Navigation, NothingMarkedFindsNothing)
{
    marks(5, {});
    for (NavigationStep s : {NavigationStep::First, NavigationStep::Next, NavigationStep::Previous, NavigationStep::Last,
                             NavigationStep::Current})
        EXPECT_EQ(m_cursor.step(s, m_rows), -1);
}

// After Last the position is 8. In the 5-row list that is out of range, so Current gives -1 and
// Previous finds 4. In the 3-row list position 4 lies past the end, so Next finds nothing and
// Previous finds mark 0.
TEST_F(Navigation, APositionFromALongerListIsClamped)
{
    marks(10, {8});
    EXPECT_EQ(m_cursor.step(NavigationStep::Last, m_rows), 8);
    marks(5, {4}); // the list shrank
    EXPECT_EQ(m_cursor.step(NavigationStep::Current, m_rows), -1);
    EXPECT_EQ(m_cursor.step(NavigationStep::Previous, m_rows), 4);
    marks(3, {0});
    EXPECT_EQ(m_cursor.step(NavigationStep::Next, m_rows), -1); // 4 is past the end: nothing after it
    EXPECT_EQ(m_cursor.step(NavigationStep::Next, m_rows), -1);
    EXPECT_EQ(m_cursor.step(NavigationStep::Previous, m_rows), 0);
}

// setNavigationMarks returns the number of rows whose mark actually changed: 3 of 4 because row 1
// was already set, then 2 cleared, then 0 when they are already clear.
TEST_F(Navigation, SetsClearsAndCountsMarks)
{
    marks(4, {1});
    EXPECT_EQ(rh::setNavigationMarks(m_rows, true), 3);
    EXPECT_EQ(rh::countNavigationMarks(m_rows), 4);
    EXPECT_EQ(rh::setNavigationMarks(std::span(m_rows).first(2), false), 2);
    EXPECT_EQ(rh::countNavigationMarks(m_rows), 2);
    EXPECT_EQ(rh::setNavigationMarks(std::span(m_rows).first(2), false), 0);
}

} // namespace
