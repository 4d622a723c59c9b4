/*
 * Tests the document's search over the five titles that SetUp adds. It checks which records are
 * shown and in what order, how the selection survives, how the marked and displayed scopes and the
 * inversion limit the result, how the result is sorted, and that refused criteria change neither
 * the shown rows nor the search history.
 */
#include "doc_fakes.h"

#include <gtest/gtest.h>

namespace {

using Titles = std::vector<std::string>;

class DocSearchTest : public ::testing::Test, public rhtest::DocFixture {
protected:
    void SetUp() override
    {
        for (const char* t : {"Love Me", "Lovely", "Heart", "I love you", "Stone"})
            add(t);
    }
};

TEST_F(DocSearchTest, ShowsMatchingRecordsInProjectOrderAndKeepsSelection)
{
    list.selected = {1, 3}; // Lovely, I love you
    rh::SearchCriteria c;
    // The results show that <love> matches Love and love as whole words but not Lovely, and that
    // ";" joins the alternatives.
    c.titel = "<love>;heart";
    EXPECT_FALSE(doc.search(c));
    EXPECT_EQ(rowTitles(), (Titles {"Love Me", "Heart", "I love you"}));
    EXPECT_EQ(selectedTitles(), (Titles {"I love you"}));
    EXPECT_EQ(doc.recordCount(), 5);
    EXPECT_EQ(doc.history().size(), 1u);
    for (int i = 0; i < doc.recordCount(); ++i)
        EXPECT_FALSE(doc.recordAt(i)->isMarked()); // no mark left to come back later
}

TEST_F(DocSearchTest, MarkedScopeShowsAtMostTheSelectedRows)
{
    list.selected = {0, 1, 2};
    rh::SearchCriteria c;
    // Only the selected rows Love Me, Lovely and Heart are searched.
    c.scope = rh::SearchScope::Marked;
    c.titel = "love";
    doc.search(c);
    EXPECT_EQ(rowTitles(), (Titles {"Love Me", "Lovely"}));
    EXPECT_EQ(selectedTitles(), (Titles {"Love Me", "Lovely"}));
}

TEST_F(DocSearchTest, DisplayedScopeSearchesOnlyTheShownRows)
{
    rh::SearchCriteria first;
    first.titel = "love";
    doc.search(first);
    rh::SearchCriteria second;
    second.scope = rh::SearchScope::Displayed;
    second.titel = "e";
    second.umdrehen = true; // inverts within the scope only
    doc.search(second);
    EXPECT_TRUE(rowTitles().empty());
}

TEST_F(DocSearchTest, ResultSortFollowsTheSearch)
{
    rh::SearchCriteria c;
    c.sortColumn = COL_TITEL;
    c.sortAscending = false;
    doc.search(c);
    // Descending by title.
    EXPECT_EQ(rowTitles(), (Titles {"Stone", "Lovely", "Love Me", "I love you", "Heart"}));
}

TEST_F(DocSearchTest, RefusedCriteriaChangeNothing)
{
    rh::SearchCriteria c;
    // This three-digit year is refused before any search runs.
    c.jahrVon = "199";
    const auto error = doc.search(c);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->messageId, 308);
    EXPECT_EQ(doc.displayedCount(), 5);
    EXPECT_TRUE(doc.history().empty());
}

} // namespace
