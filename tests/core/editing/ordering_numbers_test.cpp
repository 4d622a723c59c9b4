// Sort numbers, the spread-out order and its key list.
#include "core/editing/RandomSortKeys.h"
#include "core/editing/SortNumbers.h"
#include "core/editing/SpreadOrder.h"

#include <gtest/gtest.h>

namespace {

// The pointers point into `records`, which must stay alive and must not grow while they are used.
std::vector<CListData*> pointers(std::vector<CListData>& records)
{
    std::vector<CListData*> rows;
    for (CListData& r : records)
        rows.push_back(&r);
    return rows;
}

// Row i gets first + i·step: step 0 gives every row the same number, and a negative step counts
// down. Each run is first checked as allowed.
TEST(SortNumbers, NumbersRowsInOrder)
{
    const struct {
        int32_t first;
        int32_t step;
        std::vector<int32_t> numbers;
    } cases[] = {
        {10, 10, {10, 20, 30, 40, 50}},
        {10, 0, {10, 10, 10, 10, 10}},
        {100, -10, {100, 90, 80, 70, 60}},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(rh::checkNumbering(5, c.first, c.step));
        std::vector<CListData> records(5);
        rh::numberRows(pointers(records), c.first, c.step);
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(records[i].m_nSortNr, c.numbers[i]) << i;
    }
}

// checkNumbering takes 64-bit inputs so that it can see any number of the run leave the int32
// range or land on -1. For example, 10 rows from 2147483600 in steps of 10 end at 2147483690,
// above 2147483647.
TEST(SortNumbers, RefusesRunsOutsideTheRangeOrThroughMinusOne)
{
    const struct {
        size_t count;
        int64_t first;
        int64_t step;
        bool refused;
    } cases[] = {
        {5, 10, 10, false},
        {0, 10, 10, false},
        {10, 2147483600, 10, true},          // 2147483690 does not fit
        {10, 2147483600, 5, false},          // 2147483645 does
        {3, -2147483647, -1, true},          // below the range
        {5, -5, 2, true},                    // -5, -3, -1: -1 means "no number"
        {2, -5, 2, false},                   // -5, -3
        {1, -1, 0, true},
        {1000000, 0, 4294967296, true},      // a step beyond 32 bits
        {3, 4294967296, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.first << " " << c.step);
        const auto error = rh::checkNumbering(c.count, c.first, c.step);
        EXPECT_EQ(error.has_value(), c.refused);
        if (error) {
            EXPECT_NE(error->find("Es wurde nichts geändert."), std::string::npos);
        }
    }
}

// The order is a permutation of the rows, and conflicts holds one count per column. With A,A,A,B
// the order 0,3,1,2 reads A B A A, which leaves one neighbouring pair with the same artist.
TEST(SpreadOrder, SpreadsFrequentValuesAndCountsConflicts)
{
    const struct {
        std::vector<const char*> artists;
        std::vector<size_t> order;
        int conflicts;
    } cases[] = {
        {{"A", "A", "A", "B", "B", "C"}, {0, 5, 1, 4, 2, 3}, 0},
        {{"A", "B", "C", "D", "E"}, {0, 4, 1, 3, 2}, 0}, // all different: first, last, second, ...
        {{"B", "A", "A"}, {1, 0, 2}, 0},                 // the frequent A first
        {{"A", "A", "A", "B"}, {0, 3, 1, 2}, 1},
        {{"A", "A"}, {0, 1}, 1},
        {{}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.artists));
        std::vector<CListData> records(c.artists.size());
        for (size_t i = 0; i < records.size(); ++i)
            records[i].setInterpret(c.artists[i]);
        const rh::SpreadResult result = rh::spreadOrder(pointers(records), {COL_INTERPRET, COL_TITEL});
        EXPECT_EQ(result.order, c.order);
        ASSERT_EQ(result.conflicts.size(), 2u);
        EXPECT_EQ(result.conflicts[0], c.conflicts);
        // Every title is empty, so each neighbouring pair conflicts: n rows give n − 1.
        EXPECT_EQ(result.conflicts[1], c.order.empty() ? 0 : static_cast<int>(c.order.size()) - 1); // every title empty
    }
    // One line per column, each ending in CRLF.
    EXPECT_EQ(rh::spreadReport({"Interpret", "Titel"}, {0, 4}),
              "0 Konflikt(e) in Spalte 'Interpret'\r\n4 Konflikt(e) in Spalte 'Titel'\r\n");
}

// Stored keys are column numbers ended by ";". The named columns move to the top in the stored
// order, unknown entries such as "x" or 99 are skipped, and the rest keep their original order.
TEST(RandomSortKeys, StoredKeysMoveToTheTopAndEntriesWrapAround)
{
    const auto entries = [] {
        std::vector<rh::ColumnChoice> list;
        for (int c : {0, 1, 2, 3, 4})
            list.push_back({"Spalte " + std::to_string(c), c});
        return list;
    };
    const auto columns = [](const std::vector<rh::ColumnChoice>& list) {
        std::vector<int> ids;
        for (const auto& e : list)
            ids.push_back(e.column);
        return ids;
    };
    const struct {
        const char* stored;
        std::vector<int> order;
    } cases[] = {
        {"3;1;", {3, 1, 0, 2, 4}}, {"1;2;3;", {1, 2, 3, 0, 4}}, {"4;x;99;2;0;1;", {4, 2, 0, 1, 3}}, {"", {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        auto list = entries();
        rh::placeStoredKeys(list, c.stored);
        EXPECT_EQ(columns(list), c.order) << c.stored;
    }
    auto list = entries();
    // The keys returned are the columns of the first three entries.
    EXPECT_EQ(rh::randomSortKeys(list), (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(rh::randomSortNrText({3, 1, 2}), "3;1;2;");
    // Moving the last entry down wraps it to the top, and moving the first entry up wraps it to
    // the end. Each call returns the entry's new index.
    EXPECT_EQ(rh::moveEntryDown(list, 4), 0u); // the last goes first
    EXPECT_EQ(columns(list), (std::vector<int> {4, 0, 1, 2, 3}));
    EXPECT_EQ(rh::moveEntryUp(list, 0), 4u); // and back
    EXPECT_EQ(columns(list), (std::vector<int> {0, 1, 2, 3, 4}));
    EXPECT_EQ(rh::moveEntryUp(list, 2), 1u);
    EXPECT_EQ(columns(list), (std::vector<int> {0, 2, 1, 3, 4}));
}

} // namespace
