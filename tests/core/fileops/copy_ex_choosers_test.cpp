// The value boxes of the extended copy fit the rows a run works on, or must be filled anew.
#include "core/fileops/CopyExChoosers.h"

#include "support/RecordRows.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyExChoosers, FitOnlyRowsThatFillThemAlike)
{
    rhtest::RecordRows rows;
    CListData* schlager = rows.add("/m/a.mp3", "Schlagerfreunde Süd", "Heimat", "Lieder", 1976);
    CListData* schlager2 = rows.add("/m/b.mp3", "Schlagerfreunde Süd", "Sonne", "Lieder", 1976);
    CListData* rock = rows.add("/m/c.mp3", "Motörhead", "Ace", "Ace of Spades", 1980);
    const rh::CopyExChoosers shown = rh::CopyExChoosers::of({schlager});
    EXPECT_EQ(shown.artists.initialText(), "Schlagerfreunde Süd");

    struct Case {
        const char* what;
        std::vector<CListData*> marked;
        bool fits;
    };
    const Case cases[] = {
        {"the same row", {schlager}, true},
        {"another row with the same values", {schlager2}, true},
        {"another artist", {rock}, false},
        {"one row more of another artist", {schlager, rock}, false},
        {"no row", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown.fitRows(c.marked), c.fits) << c.what;

    // A row edited after the boxes were filled.
    schlager->m_nJahr = 1977;
    EXPECT_FALSE(shown.fitRows({schlager}));
}

} // namespace
