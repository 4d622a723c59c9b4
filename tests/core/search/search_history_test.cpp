/*
 * Tests the search history, which holds earlier search criteria. add stores criteria unless an
 * equal entry is already held: texts are compared with case, while scope and user fields are not
 * kept and play no part. The history holds at most ten entries, and the oldest goes first. apply
 * copies an entry into dialog criteria but keeps the dialog's own scope and user fields.
 */
#include "core/search/SearchHistory.h"

#include "core/catalogue/ListData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Default criteria with only the title set, so entries differ by that text alone.
rh::SearchCriteria titled(const std::string& titel)
{
    rh::SearchCriteria c;
    c.titel = titel;
    return c;
}

TEST(SearchHistory, EqualCriteriaMakeOneEntryAndCaseCounts)
{
    rh::SearchHistory h;
    h.add(titled("Rock"));
    h.add(titled("Rock"));
    EXPECT_EQ(h.size(), 1u);
    // Only the case differs, yet this makes a second entry.
    h.add(titled("rock"));
    EXPECT_EQ(h.size(), 2u);
    // scope and user fields are not kept, so they make no new entry
    rh::SearchCriteria other = titled("Rock");
    other.scope = rh::SearchScope::Marked;
    other.user1 = "x";
    h.add(other);
    EXPECT_EQ(h.size(), 2u);
}

TEST(SearchHistory, KeepsTheLastTen)
{
    rh::SearchHistory h;
    for (int i = 1; i <= 11; ++i)
        h.add(titled("search " + std::to_string(i)));
    ASSERT_EQ(h.size(), 10u);
    // Entries run from the oldest at index 0 to the newest at index 9, so "search 1" has dropped
    // out.
    EXPECT_EQ(h.entry(0).titel, "search 2");
    EXPECT_EQ(h.entry(9).titel, "search 11");
}

TEST(SearchHistory, ApplyKeepsScopeAndUserFields)
{
    rh::SearchHistory h;
    // The or flag, the upper year and the sort column are kept in an entry, and apply brings them
    // back into the dialog.
    rh::SearchCriteria stored = titled("a");
    stored.oder = true;
    stored.jahrBis = "1990";
    stored.sortColumn = COL_JAHR;
    h.add(stored);
    rh::SearchCriteria dialog = titled("b");
    dialog.scope = rh::SearchScope::Displayed;
    dialog.user2 = "u";
    h.apply(0, dialog);
    EXPECT_EQ(dialog.titel, "a");
    EXPECT_TRUE(dialog.oder);
    EXPECT_EQ(dialog.jahrBis, "1990");
    EXPECT_EQ(dialog.sortColumn, COL_JAHR);
    EXPECT_EQ(dialog.scope, rh::SearchScope::Displayed);
    EXPECT_EQ(dialog.user2, "u");
}

} // namespace
