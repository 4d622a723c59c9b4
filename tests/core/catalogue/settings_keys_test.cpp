// The program's keys and defaults, the settings version rule, start and exit, the recent-file
// list and where the settings file lives.
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/catalogue/SettingsLifecycle.h"
#include "core/catalogue/SettingsRecentFiles.h"
#include "core/catalogue/SettingsVersion.h"
#include "core/diag/Debug.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using rh::Profile;
using rhtest::readFile;
namespace key = rh::key;

namespace {

class SettingsFixture : public ::testing::Test {
protected:
    rhtest::TempDir dir;
    std::string path = dir.file("Rillenhof/Rillenhof.ini");
    // startSettings can switch tracing on, as DebugSettingSwitchesTracingOnAtStart shows.
    // Resetting it here means every later test starts with tracing off.
    void TearDown() override { CDebug::configure(0, "", ""); }
};

} // namespace

TEST(SettingsKeys, TypedKeysCarryTheirDefaults)
{
    // A Profile with an empty path reads no file, so every get below returns its key's table
    // default.
    Profile none("");
    EXPECT_EQ(none.get(key::kRillenhofVersion), 0);
    EXPECT_EQ(none.get(key::kUserCBUser2), 150);
    EXPECT_EQ(none.get(key::kParamMp3WarnFrameCount), 7);
    EXPECT_EQ(none.get(key::kBildReduktionQualitaet), 80);
    EXPECT_EQ(none.get(key::kBildReduktionDimension), 450);
    EXPECT_EQ(none.get(key::kReadTagdateiSpalte), 200);
    EXPECT_EQ(none.get(key::kSearchSortNr), -1);
    // The Sort keys are typed as text, so their defaults compare as strings ("-1", "1") and not as
    // numbers.
    EXPECT_EQ(none.get(key::kSortSortNr1), "-1");
    EXPECT_EQ(none.get(key::kSortSortRichtung1), "1");
    EXPECT_EQ(none.get(key::kKopierenLfdNummerStellen), 3);
    EXPECT_EQ(none.get(key::kSearchCsvLenTitel), 5);
    EXPECT_EQ(none.get(key::kFarbenBrushBk), "");
}

TEST(SettingsKeys, TableHasEveryKeyOnceAndFindsItWithoutRegardToCase)
{
    std::set<std::pair<std::string, std::string>> seen;
    // emplace returns false in .second when the (section, key) pair is already in the set. A
    // duplicate row therefore fails here and names itself.
    for (const auto& row : rh::settingsTable())
        EXPECT_TRUE(seen.emplace(std::string(row.section), std::string(row.key)).second)
            << row.section << "/" << row.key;
    // The table holds exactly 108 distinct (section, key) pairs.
    EXPECT_EQ(seen.size(), 108u);

    // The lookup ignores case, and the row it returns carries the table's own spelling ("Search").
    const auto* wav = rh::findSetting("search", "wav");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->section, "Search");
    EXPECT_TRUE(wav->isInt);
    // defaultText gives the default as text, so "1" for an integer key and "-1" for a string key
    // alike.
    EXPECT_EQ(wav->defaultText(), "1");
    EXPECT_EQ(rh::findSetting("Sort", "SortNr1")->defaultText(), "-1");
    EXPECT_EQ(rh::findSetting("Sort", "Gibtsnicht"), nullptr);
}

TEST(SettingsKeys, ComputedNames)
{
    // Column sections are numbered with two digits, so index 0 gives "Column_00".
    EXPECT_EQ(rh::columnSection(0), "Column_00");
    EXPECT_EQ(rh::columnSection(28), "Column_28");
    EXPECT_EQ(rh::columnOrderDefault(17), 17);
    EXPECT_EQ(rh::columnWidthDefault(1), 150);  // COL_TITEL
    EXPECT_EQ(rh::columnVisibleDefault(27), 0); // COL_ALBUMZUSATZ starts hidden
    // Index 29 lies past the column numbers tested above, and its width default is 0.
    EXPECT_EQ(rh::columnWidthDefault(29), 0);
    // Recent-file keys are not padded: 15 gives "File15".
    EXPECT_EQ(rh::recentFileKey(15), "File15");
}

TEST_F(SettingsFixture, VersionRuleDeletesTheOldColumnKeysBelowVersion2)
{
    struct Case {
        const char* version;
        bool keysStay;
    } cases[] = {{"", false}, {"1", false}, {"2", true}, {"3", true}};
    for (const auto& c : cases) {
        std::string text = "[Rillenhof]\n";
        if (*c.version)
            text += std::string("Version=") + c.version + "\n";
        text += "COL_ORDER=1,2,3\nCOL_VISIBLE=1\nLEFT=5\n";
        dir.write("Rillenhof/Rillenhof.ini", text);
        Profile p(path);
        rh::applySettingsVersion(p);
        const std::string after = readFile(path);
        // Below version 2 the rule rewrites the file without COL_ORDER and COL_VISIBLE. From
        // version 2 on the file is left byte for byte as written.
        EXPECT_EQ(after == text, c.keysStay) << c.version << ": " << after;
        // Other keys in the section survive the rule whatever the version.
        EXPECT_EQ(p.getInt("Rillenhof", "LEFT", 0), 5);
        EXPECT_EQ(p.find("Rillenhof", "COL_ORDER").has_value(), c.keysStay);
        EXPECT_EQ(p.find("Rillenhof", "COL_VISIBLE").has_value(), c.keysStay);
    }
}

TEST_F(SettingsFixture, FirstRunWithoutFileThenExitWritesVersion2)
{
    // There is no settings file yet, so this is a first run.
    Profile p(path);
    EXPECT_EQ(rh::startSettings(p), 0);
    EXPECT_FALSE(CDebug::isEnabled());
    EXPECT_EQ(p.get(key::kHtmlView1Anzeige), 1);
    EXPECT_EQ(p.get(key::kRillenhofProgrammversion), "");
    rh::finishSettings(p);
    // On exit only Version=2 is written. The defaults read during the run, such as
    // HtmlView1/Anzeige, are not stored.
    EXPECT_EQ(readFile(path), "[Rillenhof]\nVersion=2\n");
}

TEST_F(SettingsFixture, DebugSettingSwitchesTracingOnAtStart)
{
    dir.write("Rillenhof/Rillenhof.ini", "[Debug]\nDebug=1\n");
    Profile p(path);
    rh::startSettings(p);
    EXPECT_TRUE(CDebug::isEnabled());
}

TEST_F(SettingsFixture, RecentFilesKeepOrderSkipGapsAndStopAtFifteen)
{
    // File2 is missing, and File16 lies past the fifteen slots. Reading skips the gap and ignores
    // File16, so only /a and /c come back.
    dir.write("Rillenhof/Rillenhof.ini", "[Recent File List]\nFile1=/a.rhof\nFile3=/c.rhof\nFile16=/x.rhof\n");
    Profile p(path);
    EXPECT_EQ(rh::readRecentFiles(p), (std::vector<std::string>{"/a.rhof", "/c.rhof"}));

    std::vector<std::string> many;
    for (int i = 1; i <= 17; ++i)
        many.push_back("/p" + std::to_string(i) + ".rhof");
    // This gives 18 entries with an empty one at position 1. The empty entry is dropped, so the
    // stored list starts /p1.rhof, /p2.rhof.
    many.insert(many.begin() + 1, "");
    EXPECT_TRUE(rh::writeRecentFiles(p, many));
    const auto back = rh::readRecentFiles(Profile(path));
    // Of the 17 names, only the first 15 are kept, so /p16 and /p17 are lost.
    ASSERT_EQ(back.size(), 15u);
    EXPECT_EQ(back.front(), "/p1.rhof");
    EXPECT_EQ(back[1], "/p2.rhof");
    EXPECT_EQ(back.back(), "/p15.rhof");
    // Writing the list must not leave a File16 key behind.
    EXPECT_FALSE(Profile(path).find("Recent File List", "File16"));
}

TEST(SettingsFile, PathFollowsXdgConfigHomeThenHome)
{
    // The environment is saved here so it can be restored after the test changes it.
    const std::string oldXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(rh::defaultSettingsPath(), "/cfg/Rillenhof/Rillenhof.ini");
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to $HOME/.config.
    setenv("XDG_CONFIG_HOME", "relativ", 1);
    EXPECT_EQ(rh::defaultSettingsPath(), "/home/u/.config/Rillenhof/Rillenhof.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(rh::defaultSettingsPath(), "/home/u/.config/Rillenhof/Rillenhof.ini");
    // With neither variable set, there is no path at all, and the result is empty.
    unsetenv("HOME");
    EXPECT_EQ(rh::defaultSettingsPath(), "");

    setenv("HOME", oldHome.c_str(), 1);
    // XDG_CONFIG_HOME is put back only if it was set before the test.
    if (!oldXdg.empty())
        setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
}

TEST(SettingsFile, TheProgramsSettingsCanBePutOnAnotherFile)
{
    rhtest::TempDir dir;
    // This redirects the program-wide rh::settings() to a temporary file.
    rh::useSettingsFile(dir.file("t.ini"));
    EXPECT_EQ(rh::settings().filePath(), dir.file("t.ini"));
    EXPECT_TRUE(rh::settings().set(key::kDebug, 0));
    // A set writes the file at once, with no separate save step.
    EXPECT_EQ(readFile(dir.file("t.ini")), "[Debug]\nDebug=0\n");
    rh::useSettingsFile("");
}
