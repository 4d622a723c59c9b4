// The document's new row order from the spread-out sort, and bulk edits made by dialogs.
#include "doc_fakes.h"

#include <gtest/gtest.h>

namespace {

class DocArrangeTest : public ::testing::Test, public rhtest::DocFixture {};

TEST_F(DocArrangeTest, SelectionAndFocusFollowTheirRecords)
{
    for (const char* t : {"a", "b", "c", "d"})
        add(std::string("/m/") + t + ".mp3", t);
    list.setSelection({1, 3}, 3);
    COMPAREPARAMETER byTitle;
    byTitle.addKey(COL_TITEL, -1);
    doc.sort(byTitle); // a key order before: the arrangement takes it away
    EXPECT_EQ(rowTitles(), (std::vector<std::string> {"d", "c", "b", "a"}));

    doc.arrangeDisplayed({3, 0, 2, 1});
    EXPECT_EQ(rowTitles(), (std::vector<std::string> {"a", "d", "b", "c"}));
    EXPECT_EQ(selectedTitles(), (std::vector<std::string> {"d", "b"}));
    EXPECT_EQ(list.focus, 1); // "d"
    EXPECT_EQ(doc.lastSort().m_nKeyCount, 0);
    EXPECT_FALSE(doc.isModified()); // the stored order is not the list's order

    doc.arrangeDisplayed({0, 1}); // not every row: refused
    EXPECT_EQ(rowTitles(), (std::vector<std::string> {"a", "d", "b", "c"}));
}

TEST_F(DocArrangeTest, RecordsChangedModifiesAndRefreshes)
{
    add("/m/a.mp3");
    list.hints.clear();
    doc.recordsChanged();
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(list.hints, (std::vector<rh::DocHint> {rh::HINT_REFRESH}));
}

} // namespace
