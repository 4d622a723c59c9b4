// The want-list search of the document: the whole project, not only the displayed rows.
#include "doc_fakes.h"

#include <gtest/gtest.h>

namespace {

using Titles = std::vector<std::string>;

class DocWantListTest : public ::testing::Test, public rhtest::DocFixture {
protected:
    void song(const std::string& artist, const std::string& title)
    {
        add("/m/" + title + ".mp3", title)->setInterpret(artist);
    }
};

TEST_F(DocWantListTest, ShowsEveryMatchingRecordOfTheProjectUnselectedAndUnsorted)
{
    song("Nordlicht", "Abendlied");
    song("nordlichter", "Abendlied (live)");
    song("Nordlicht", "Morgenlied");
    song("Ärzte", "Abendrot");
    rh::SearchCriteria narrow;
    narrow.titel = "Morgen";
    doc.search(narrow); // only "Morgenlied" displayed now
    doc.recordAt(0)->setMarked(true);
    list.selected = {0};
    list.hints.clear();

    EXPECT_EQ(doc.showWantListMatches("Nordl", "Abend"), 2);
    EXPECT_EQ(rowTitles(), (Titles {"Abendlied", "Abendlied (live)"}));
    EXPECT_TRUE(list.selected.empty());
    EXPECT_EQ(list.rowCount, 2);
    for (int i = 0; i < doc.recordCount(); ++i) {
        EXPECT_FALSE(doc.recordAt(i)->isMarked());
        EXPECT_EQ(doc.recordAt(i)->inDisplayedRows(), i < 2); // the displayed bit follows the rows
    }
    EXPECT_EQ(doc.lastSort().m_nKeyCount, 0);
    EXPECT_EQ(list.hints, (std::vector<rh::DocHint> {rh::HINT_SORT, rh::HINT_APPLY_MARKS, rh::HINT_REFRESH}));

    EXPECT_EQ(doc.showWantListMatches("", ""), 4); // a line without ";" finds everything
    EXPECT_EQ(doc.showWantListMatches("ärz", ""), 0); // umlauts are not folded
    EXPECT_TRUE(rowTitles().empty());
}

} // namespace
