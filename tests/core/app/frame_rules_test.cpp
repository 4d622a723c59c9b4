// Rules of the main window that live in the core: command enabling, the recent-file list,
// the title, and the window rectangle in the settings.
#include "core/app/CommandState.h"
#include "core/app/DocumentStrings.h"
#include "core/app/RecentFiles.h"
#include "core/app/WindowPlacement.h"
#include "core/base/CommandIds.h"
#include "core/catalogue/Profile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace cmd = rh::cmd;

// Sort and Search need at least one row. GroupTexts and RemoveDuplicates are off for one row and
// on with two of three selected. An id not in the table is off.
TEST(CommandState, EnableRulesOfTheTable)
{
    rh::FrameState none;
    rh::FrameState oneRow {.records = 1, .rows = 1};
    rh::FrameState twoSelected {.records = 3, .rows = 3, .selected = 2};
    struct Case {
        int id;
        // Each case holds a reference, so the three states must outlive the array; as locals
        // declared above it, they do.
        const rh::FrameState& state;
        bool enabled;
    } cases[] = {
        {cmd::FileNew, none, true},
        {cmd::Sort, none, false},
        {cmd::Sort, oneRow, true},
        {cmd::GroupTexts, oneRow, false},
        {cmd::GroupTexts, twoSelected, true},
        {cmd::Play, twoSelected, false},
        {cmd::RemoveDuplicates, oneRow, false},
        {cmd::RemoveDuplicates, twoSelected, true},
        {cmd::ShowAllRows, twoSelected, false},
        {cmd::Search, none, false},
        {cmd::Search, oneRow, true},
        {cmd::Stop, none, false},
        {99999, none, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rh::commandEnabled(c.id, c.state), c.enabled) << c.id;

    // ShowAllRows compares rows with records: 2 shown of 5 enables it, 3 of 3 does not.
    rh::FrameState hidden {.records = 5, .rows = 2};
    EXPECT_TRUE(rh::commandEnabled(cmd::ShowAllRows, hidden)); // show all rows: some are hidden
    rh::FrameState clip {.clipboardHasData = true};
    EXPECT_TRUE(rh::commandEnabled(cmd::EmptyClipboard, clip));
    EXPECT_FALSE(rh::commandEnabled(cmd::EmptyClipboard, none));
}

// The constructor drops the empty entry and the second "/a", and add moves an existing path to the
// front. After twenty new paths there would be 22 entries; only the newest 15 remain, /f19 down to
// /f5, which pushes out /b, /a and /f0 to /f4.
TEST(RecentFiles, NewestFirstEachOnceAtMostFifteen)
{
    rh::RecentFiles list({"/a", "", "/b", "/a"});
    EXPECT_EQ(list.files(), (std::vector<std::string> {"/a", "/b"}));
    list.add("/b");
    EXPECT_EQ(list.files(), (std::vector<std::string> {"/b", "/a"}));
    for (int i = 0; i < 20; ++i)
        list.add("/f" + std::to_string(i));
    ASSERT_EQ(list.files().size(), 15u);
    EXPECT_EQ(list.files().front(), "/f19");
    EXPECT_EQ(list.files().back(), "/f5");
    list.remove("/f19");
    EXPECT_EQ(list.files().front(), "/f18");
}

// The title uses only the file name, with "Unbenannt" for no path. The extension is added only
// when the path does not already end in it in any letter case. The empty middle line of the parsed
// string still counts, so "c" becomes fileNewName.
TEST(DocumentStrings, TitlesAndTheDocumentString)
{
    const auto& s = rh::projectDocumentStrings();
    EXPECT_EQ(s.windowTitle, "Rillenhof");
    EXPECT_EQ(s.filterName, "Rillenhof Projektdatei");
    EXPECT_EQ(s.filterExt, ".rhof");
    EXPECT_EQ(s.typeId, "Rillenhof.Document");
    EXPECT_EQ(rh::mainWindowTitle(""), "Unbenannt[*] - Rillenhof");
    EXPECT_EQ(rh::mainWindowTitle("/home/u/Jazz.rhof"), "Jazz.rhof[*] - Rillenhof");
    EXPECT_EQ(rh::withProjectExtension("/p/a"), "/p/a.rhof");
    EXPECT_EQ(rh::withProjectExtension("/p/a.RHOF"), "/p/a.RHOF");
    EXPECT_EQ(rh::parseDocumentStrings("A\n\nc").fileNewName, "c");
}

// The rectangle reads as left, top, right, bottom. With left 10 and right 10 it is zero wide, so
// the stored value is ignored, just as a missing one is.
TEST(WindowPlacement, StoredRectangleRoundTripAndEmptyOneIsIgnored)
{
    rhtest::TempDir dir;
    rh::Profile p(dir.file("Rillenhof.ini"));
    EXPECT_FALSE(rh::readMainWindowRect(p).has_value());
    rh::writeMainWindowRect(p, {10, 20, 810, 620});
    EXPECT_EQ(rh::readMainWindowRect(p), (rh::WindowRect {10, 20, 810, 620}));
    rh::writeMainWindowRect(p, {10, 20, 10, 620});
    EXPECT_FALSE(rh::readMainWindowRect(p).has_value());
}

// A rectangle on some screen is kept. One off all screens moves to the origin and keeps its
// 800×600 size. One larger than the first screen, 4000×2000, is cut to that screen's 1280×800.
TEST(WindowPlacement, RectangleOffEveryScreenComesBack)
{
    const rh::WindowRect screens[] = {{0, 0, 1280, 800}, {1280, 0, 2560, 1024}};
    const rh::WindowRect onSecond {1500, 100, 2300, 700};
    EXPECT_EQ(rh::keepOnScreens(onSecond, screens), onSecond);
    EXPECT_EQ(rh::keepOnScreens({3000, 100, 3800, 700}, screens), (rh::WindowRect {0, 0, 800, 600}));
    EXPECT_EQ(rh::keepOnScreens({-5000, 0, -1000, 2000}, screens), (rh::WindowRect {0, 0, 1280, 800}));
}

// A command that gets its handler must not stay grey for ever: every entry of the table has
// a rule that some state of the window satisfies (a command of its own with no case in the
// rule switch would never be enabled).
TEST(CommandState, EveryCommandOfTheTableCanBeEnabled)
{
    // Every flag is on, with one of five rows selected out of ten records, so each command's rule
    // can find its condition.
    rh::FrameState busy;
    busy.records = 10;
    busy.rows = 5;
    busy.selected = 1;
    busy.playing = true;
    busy.clipboardHasData = true;
    busy.selectedHasPicture = true;
    busy.editCanUndo = true;
    busy.editHasSelection = true;
    busy.editCanPaste = true;
    for (const rh::CommandInfo& c : rh::commandTable())
        EXPECT_TRUE(rh::commandEnabled(c.id, busy)) << c.id << " " << c.text;
}
