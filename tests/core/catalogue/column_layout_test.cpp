/*
 * Tests for ColumnLayout, which loads column widths, visibility and order from the profile's
 * Column_NN sections, keeps column 0 at a fixed width and maps each shown column to a list column
 * in identifier order. User columns 24 to 26 are shown only when their User switch is on too, and
 * saving while a switch is off must keep their stored visibility. sortColumnChoices builds the
 * sort choices from the loaded layout and the profile.
 */
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/Profile.h"
#include "core/base/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using rh::ColumnLayout;
using rh::Profile;

namespace {

class ColumnLayoutTest : public ::testing::Test {
protected:
    rhtest::TempDir dir;
    Profile settings {(dir.path() / "Rillenhof.ini").string()};
};

TEST_F(ColumnLayoutTest, IconColumnKeepsItsWidthWhateverIsStored)
{
    // The stored 300 for column 0 is ignored and the column keeps 18, while column 1, the title
    // column, takes its stored 333.
    settings.writeInt("Column_00", "COL_WIDTH", 300);
    settings.writeInt("Column_01", "COL_WIDTH", 333);
    ColumnLayout layout;
    layout.load(settings);
    EXPECT_EQ(layout[0].nWidth, 18);
    EXPECT_EQ(layout[COL_TITEL].nWidth, 333);
}

TEST_F(ColumnLayoutTest, UserColumnNeedsBothSwitches)
{
    struct Case {
        int stored;
        int userSwitch;
        bool shown;
    };
    for (const Case c : {Case {1, 0, false}, Case {0, 1, false}, Case {1, 1, true}}) {
        // Column 25 goes with the User2 switch; only when both are 1 does it get a list column.
        settings.writeInt("Column_25", "COL_VISIBLE", c.stored);
        settings.writeInt("User", "User2", c.userSwitch);
        ColumnLayout layout;
        layout.load(settings);
        EXPECT_EQ(layout.listColumnOf(25) >= 0, c.shown) << c.stored << "/" << c.userSwitch;
    }
}

TEST_F(ColumnLayoutTest, OrderAndWidthsComeBackAsSaved)
{
    ColumnLayout first;
    first.load(settings);
    const size_t n = first.shown().size();
    ASSERT_GT(n, 3u);
    std::vector<int> order(n), widths(n);
    for (size_t k = 0; k < n; ++k) {
        // The shown columns are given in reverse order with widths 40, 41, 42 and so on, so that
        // both values differ from any default.
        order[k] = static_cast<int>(n - 1 - k);
        widths[k] = 40 + static_cast<int>(k);
    }
    first.takeFromView(order, widths);
    first.save(settings);

    ColumnLayout second;
    second.load(settings);
    EXPECT_EQ(second.shown(), first.shown());
    EXPECT_EQ(second.visualOrder(), order);
    // Column 0 stays at 18 although 40 was given for it; the second shown column keeps 41.
    EXPECT_EQ(second[0].nWidth, 18);
    EXPECT_EQ(second[second.shown()[1]].nWidth, 41);
}

TEST_F(ColumnLayoutTest, ShownColumnsMapToListColumnsInIdentifierOrder)
{
    settings.writeInt("Column_02", "COL_VISIBLE", 0);
    ColumnLayout layout;
    layout.load(settings);
    // With column 2 hidden it has no list column, and list column 2 goes to the next shown column,
    // whose identifier is greater than 2.
    EXPECT_EQ(layout.listColumnOf(2), -1);
    EXPECT_EQ(layout[1].nSubItemColumn, COL_TITEL);
    EXPECT_EQ(layout[2].nSubItemColumn, layout.shown()[2]);
    EXPECT_GT(layout.shown()[2], 2);
}

TEST_F(ColumnLayoutTest, ChoicesStartWithBlankAndListShownColumnsByText)
{
    settings.writeInt("User", "User1", 1);
    settings.writeString("User", "TextUser1", "Anlass");
    settings.writeInt("Column_24", "COL_VISIBLE", 1);
    settings.writeInt("Column_03", "COL_VISIBLE", 0);
    ColumnLayout layout;
    layout.load(settings);
    const auto choices = rh::sortColumnChoices(layout, settings);
    ASSERT_FALSE(choices.empty());
    // The choices begin with a blank entry for no sort and the flag entry for column 0; the rest
    // follow sorted by text, case ignored.
    EXPECT_EQ(choices[0], (rh::ColumnChoice {" ", -1}));
    EXPECT_EQ(choices[1], (rh::ColumnChoice {"* (Kennzeichen)", 0}));
    bool hasUser = false, hasAlbum = false;
    for (size_t i = 2; i < choices.size(); ++i) {
        EXPECT_LE(rh::compareNoCaseAZ(choices[i - 1].text, choices[i].text), 0);
        // User column 24 is listed under the text set for User1, and the test expects no choice
        // for COL_ALBUM once Column_03 is hidden.
        hasUser |= choices[i].column == 24 && choices[i].text == "Anlass";
        hasAlbum |= choices[i].column == COL_ALBUM;
    }
    EXPECT_TRUE(hasUser);
    EXPECT_FALSE(hasAlbum);
}

} // namespace

namespace {

// Switching a user field off for a while must not lose its column: it comes back with the field.
TEST_F(ColumnLayoutTest, UserColumnKeepsItsVisibilityWhileTheFieldIsOff)
{
    settings.writeInt("Column_26", "COL_VISIBLE", 1);
    ColumnLayout off;
    off.load(settings);
    EXPECT_EQ(off.listColumnOf(26), -1);
    // The save happens while User3 is still off; if it wrote the column as hidden, turning the
    // switch on afterwards would not bring it back.
    off.save(settings);
    settings.writeInt("User", "User3", 1);
    ColumnLayout on;
    on.load(settings);
    EXPECT_GE(on.listColumnOf(26), 0);
}

} // namespace
