// The key rows of the dialog "Sortieren": stored texts, the enabling rule, the parameter.
#include "core/ordering/SortDialogModel.h"

#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <gtest/gtest.h>

namespace {

using rh::SortKeyRow;
using rh::SortKeyRows;

// What a default layout offers: the blank, Titel (1), Jahr (6), Kennzeichen (0), Genre (4).
const std::vector<rh::ColumnChoice> kOffered {{" ", -1}, {"* (Kennzeichen)", 0}, {"Genre", 4}, {"Jahr", 6}, {"Titel", 1}};

// A row with no column chosen (-1). The enabled flag says whether the user can set this row.
constexpr SortKeyRow blank(bool enabled, bool ascending = true) { return {-1, ascending, enabled}; }
// A row with a chosen column, always enabled.
constexpr SortKeyRow key(int column, bool ascending) { return {column, ascending, true}; }

// nr and richtung are the semicolon-separated texts as stored in the settings. expected holds the
// five dialog rows they must give.
struct StoredCase {
    const char* name;
    const char* nr;
    const char* richtung;
    SortKeyRows expected;
};

class SortKeysFromTexts : public ::testing::TestWithParam<StoredCase> {};

// Only columns listed in kOffered can become keys; any other column ends the chain.
TEST_P(SortKeysFromTexts, GiveTheRows)
{
    const StoredCase& c = GetParam();
    EXPECT_EQ(rh::sortKeysFromTexts(c.nr, c.richtung, kOffered), c.expected);
}

// In these texts direction 1 means ascending and 0 descending, and "-1" means no column. The row
// after the last key is enabled but blank, and the rows after that are disabled. Column 24 is not
// offered, so the chain stops there. Spaces around " 1 " are ignored, "x" ends the keys, and a key
// with no direction text is ascending.
INSTANTIATE_TEST_SUITE_P(
    SortDialog, SortKeysFromTexts,
    ::testing::Values(
        StoredCase {"Defaults", "-1", "1", {blank(true), blank(false), blank(false), blank(false), blank(false)}},
        StoredCase {"TwoKeys", "1;6", "1;0", {key(1, true), key(6, false), blank(true), blank(false), blank(false)}},
        StoredCase {"FiveKeys", "1;6;4;0;1", "0;1;0;1;0",
                    {key(1, false), key(6, true), key(4, false), key(0, true), key(1, false)}},
        // A hidden or unknown column leaves its key blank, and the keys after it too.
        StoredCase {"HiddenColumn", "1;24;6", "1;1;1", {key(1, true), blank(true), blank(false), blank(false), blank(false)}},
        // Texts written after OK with no keys: nothing chosen (not column 0).
        StoredCase {"EmptyTexts", "", "", {blank(true), blank(false), blank(false), blank(false), blank(false)}},
        StoredCase {"MissingDirectionsAreTicked", " 1 ;6;x", "0",
                    {key(1, false), key(6, true), blank(true), blank(false), blank(false)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Blanking row 2 blanks rows 3 to 5 and disables rows 4 and 5, while row 2 keeps its descending
// flag. Choosing row 2 again enables row 3 but does not bring back its earlier column.
TEST(SortDialogModel, BlankKeyDisablesAndBlanksTheKeysAfterIt)
{
    SortKeyRows rows {key(1, true), key(6, false), key(4, true), key(0, true), key(1, true)};
    rows[1].column = -1; // key 2 set to " "
    rh::applyEnablingChain(rows);
    EXPECT_EQ(rows, (SortKeyRows {key(1, true), blank(true, false), blank(false), blank(false), blank(false)}));
    rows[1].column = 6; // chosen again: key 3 can be set, but stays blank
    rh::applyEnablingChain(rows);
    EXPECT_EQ(rows, (SortKeyRows {key(1, true), key(6, false), blank(true), blank(false), blank(false)}));
}

// compareParameterOf stops at the first blank or disabled row, even when chosen rows follow it.
// Ascending becomes direction 1 and descending becomes -1.
TEST(SortDialogModel, ParameterTakesTheKeysUpToTheFirstBlankOrDisabledRow)
{
    COMPAREPARAMETER p = rh::compareParameterOf({key(1, true), key(6, false), blank(true), key(4, true), key(0, true)});
    ASSERT_EQ(p.m_nKeyCount, 2);
    EXPECT_EQ(p.m_nKeyColumn[0], 1);
    EXPECT_EQ(p.m_nKeyDirection[0], 1);
    EXPECT_EQ(p.m_nKeyColumn[1], 6);
    EXPECT_EQ(p.m_nKeyDirection[1], -1);
    EXPECT_EQ(p.m_nCurrentKey, 0);

    SortKeyRow disabled = key(4, true);
    disabled.enabled = false;
    EXPECT_EQ(rh::compareParameterOf({key(1, true), disabled, key(6, true), blank(true), blank(true)}).m_nKeyCount, 1);
    EXPECT_EQ(rh::compareParameterOf({blank(true), key(6, true), key(4, true), blank(true), blank(true)}).m_nKeyCount, 0);
}

// writeSortKeys stores the columns as "1;6" and the directions as "1;0", and readSortKeys turns
// these texts back into the same rows. A parameter with no keys still writes both entries, as
// empty texts under section "Sort".
TEST(SortDialogModel, SettingsTextsAndTheirWayBack)
{
    rh::Profile settings {std::string()};
    COMPAREPARAMETER p;
    p.addKey(1, 1);
    p.addKey(6, -1);
    rh::writeSortKeys(settings, p);
    EXPECT_EQ(settings.get(rh::key::kSortSortNr1), "1;6");
    EXPECT_EQ(settings.get(rh::key::kSortSortRichtung1), "1;0");
    EXPECT_EQ(rh::readSortKeys(settings, kOffered),
              (SortKeyRows {key(1, true), key(6, false), blank(true), blank(false), blank(false)}));

    rh::writeSortKeys(settings, COMPAREPARAMETER {});
    EXPECT_EQ(settings.find("Sort", "SortNr1"), std::optional<std::string>(""));
    EXPECT_EQ(settings.find("Sort", "SortRichtung1"), std::optional<std::string>(""));
}

} // namespace
