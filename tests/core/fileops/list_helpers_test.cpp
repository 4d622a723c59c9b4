/*
 * Checks two list helpers. distinctValues numbers each distinct string from 1 in order of first
 * appearance, treats letter case as significant and counts the empty string as a value.
 * rowScopeChoice builds the shown-rows and marked-rows texts and picks the marked-rows scope
 * whenever any row is marked.
 */
#include "core/fileops/DistinctValues.h"
#include "core/fileops/RowScope.h"

#include <gtest/gtest.h>

TEST(DistinctValues, NumberedInOrderOfFirstAppearance)
{
    const auto numbers = rh::distinctValues({"Beatles", "Abba", "Beatles", "", "abba", "Abba", ""});
    const std::unordered_map<std::string, int> expected = {{"Beatles", 1}, {"Abba", 2}, {"", 3}, {"abba", 4}};
    EXPECT_EQ(numbers, expected);
    EXPECT_TRUE(rh::distinctValues({}).empty());
}

TEST(RowScope, MarkedRowsWhenAnyAreSelected)
{
    // Twelve shown rows and none marked: the marked-rows option is disabled and the scope falls
    // back to all rows.
    const rh::RowScopeChoice none = rh::rowScopeChoice(12, 0);
    EXPECT_EQ(none.allRowsText, "Alle angezeigten Zeilen  (Anzahl = 12)");
    EXPECT_EQ(none.markedRowsText, "Alle markierten Zeilen  (Anzahl = 0)");
    EXPECT_FALSE(none.markedRowsEnabled);
    EXPECT_EQ(none.scope, rh::SCOPE_ALL_ROWS);

    const rh::RowScopeChoice some = rh::rowScopeChoice(12, 3);
    EXPECT_EQ(some.markedRowsText, "Alle markierten Zeilen  (Anzahl = 3)");
    EXPECT_TRUE(some.markedRowsEnabled);
    EXPECT_EQ(some.scope, rh::SCOPE_MARKED_ROWS);
}
