/*
 * Tests sortRecords on short lists with known results and on long lists for stability. A fixture
 * owns the records and keeps raw pointers in rows, since the sort reorders a vector of pointers.
 * The helpers add, titles and key shorten the setup. The cases cover case folding limited to A to
 * Z, rows without a track, two keys, an empty key set, and a 200000-row date sort in which invalid
 * dates come first.
 */
#include "core/ordering/RecordSort.h"

#include "core/ordering/RecordCompare.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records owned by the fixture, rows as the document holds them (pointers).
class RecordSortTest : public ::testing::Test {
protected:
    // Ownership stays in m_records. The returned pointer stays valid when that vector grows,
    // because only the unique_ptr objects move, not the records they point to.
    CListData* add()
    {
        m_records.push_back(std::make_unique<CListData>(CListData::ForLoading {}));
        rows.push_back(m_records.back().get());
        return rows.back();
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const CListData* r : rows)
            out.emplace_back(r->titel());
        return out;
    }
    // Builds a parameter holding a single key with the given column and direction.
    static COMPAREPARAMETER key(int column, int direction)
    {
        COMPAREPARAMETER p;
        p.addKey(column, direction);
        return p;
    }

    std::vector<CListData*> rows;

private:
    std::vector<std::unique_ptr<CListData>> m_records;
};

// Only A to Z fold case. "apfel", "Birne" and "zitrone" interleave by letter, but "Äpfel" sorts
// after "zitrone", and the descending sort gives the exact reverse.
TEST_F(RecordSortTest, TextOrderFoldsOnlyAToZ)
{
    for (const char* t : {"zitrone", "Äpfel", "Birne", "apfel"})
        add()->setTitel(t);
    rh::sortRecords(rows, key(COL_TITEL, 1));
    EXPECT_EQ(titles(), (std::vector<std::string> {"apfel", "Birne", "zitrone", "Äpfel"}));
    rh::sortRecords(rows, key(COL_TITEL, -1));
    EXPECT_EQ(titles(), (std::vector<std::string> {"Äpfel", "zitrone", "Birne", "apfel"}));
}

// Each title holds the track and the insertion position. "-1/2" stays before "-1/4" both ascending
// and descending, so rows with equal tracks keep their input order in either direction.
TEST_F(RecordSortTest, RowsWithoutTrackComeFirstAscendingAndLastDescending)
{
    for (int track : {3, -1, 1, -1}) {
        CListData* r = add();
        r->m_nTrack = track;
        r->setTitel(std::to_string(track) + "/" + std::to_string(rows.size()));
    }
    rh::sortRecords(rows, key(COL_TRACK, 1));
    EXPECT_EQ(titles(), (std::vector<std::string> {"-1/2", "-1/4", "1/3", "3/1"}));
    rh::sortRecords(rows, key(COL_TRACK, -1));
    EXPECT_EQ(titles(), (std::vector<std::string> {"3/1", "1/3", "-1/2", "-1/4"}));
}

// "Jazz" sorts before "rock" and "Rock" regardless of case. Within an equal genre the year
// descends: 2001 before 1970, and 1995 before 1980 for the two spellings of rock. The sort leaves
// m_nCurrentKey at 0.
TEST_F(RecordSortTest, GenreAscendingThenYearDescending)
{
    const std::vector<std::pair<std::string, int>> data = {{"Rock", 1980}, {"Jazz", 1970}, {"rock", 1995}, {"Jazz", 2001}};
    for (const auto& [genre, year] : data) {
        CListData* r = add();
        r->setGenre(genre);
        r->m_nJahr = year;
        r->setTitel(genre + std::to_string(year));
    }
    COMPAREPARAMETER p;
    p.addKey(COL_GENRE, 1);
    p.addKey(COL_JAHR, -1);
    rh::sortRecords(rows, p);
    EXPECT_EQ(titles(), (std::vector<std::string> {"Jazz2001", "Jazz1970", "rock1995", "Rock1980"}));
    EXPECT_EQ(p.m_nCurrentKey, 0);
}

// Years repeat as i % 3, and each title holds its insertion index. Within every run of equal years
// the indices must rise, which proves the sort is stable over 5000 rows.
TEST_F(RecordSortTest, EqualKeysKeepTheirOrderInLongLists)
{
    // well beyond the 401 rows an insertion sort alone would keep in order
    for (int i = 0; i < 5000; ++i) {
        CListData* r = add();
        r->m_nJahr = i % 3;
        r->setTitel(std::to_string(i));
    }
    rh::sortRecords(rows, key(COL_JAHR, 1));
    for (size_t i = 1; i < rows.size(); ++i) {
        const CListData& a = *rows[i - 1];
        const CListData& b = *rows[i];
        ASSERT_LE(a.m_nJahr, b.m_nJahr);
        if (a.m_nJahr == b.m_nJahr) {
            ASSERT_LT(std::stoi(std::string(a.titel())), std::stoi(std::string(b.titel()))) << i;
        }
    }
    // The sort counts its comparisons in the shared loop counter.
    EXPECT_GT(rh::sortLoopCount(), 0);
}

// A parameter with no keys makes every pair equal, so the stable sort keeps "b", "a", "c".
TEST_F(RecordSortTest, NoKeysLeavesTheOrder)
{
    for (const char* t : {"b", "a", "c"})
        add()->setTitel(t);
    rh::sortRecords(rows, COMPAREPARAMETER {});
    EXPECT_EQ(titles(), (std::vector<std::string> {"b", "a", "c"}));
}

// The day (i * 7919) % 100003 scatters the dates. Every tenth row is invalid, which makes 20000
// invalid rows at the front. They must keep their m_nSortNr order, and the valid rows after them
// must not decrease.
TEST_F(RecordSortTest, InvalidDatesSortFirstAndValidDatesStayInOrder)
{
    for (int i = 0; i < 200000; ++i) {
        CListData* r = add();
        const double day = static_cast<double>((i * 7919) % 100003);
        r->m_dtDatei = rh::DateTime(day, i % 10 == 0 ? rh::DateTime::Invalid : rh::DateTime::Valid);
        r->m_nSortNr = i;
    }
    rh::sortRecords(rows, key(COL_DATUM_DATEI, 1));
    size_t firstValid = 0;
    while (firstValid < rows.size() && !rows[firstValid]->m_dtDatei.isValid())
        ++firstValid;
    EXPECT_EQ(firstValid, 20000u);
    for (size_t i = firstValid + 1; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i]->m_dtDatei.isValid()) << i;
        ASSERT_LE(rows[i - 1]->m_dtDatei.oleDate(), rows[i]->m_dtDatei.oleDate()) << i;
    }
    for (size_t i = 1; i < firstValid; ++i) // invalid ones keep their order
        ASSERT_LT(rows[i - 1]->m_nSortNr, rows[i]->m_nSortNr);
}

} // namespace
