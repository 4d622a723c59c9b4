/*
 * Tests the document's file work against real files in a directory made for each test process:
 * saving with sub-projects, opening through the search dialog, merging added files and projects,
 * clearing, and noticing when another program changed the saved project. Every test runs on a
 * DocFixture, so dialogs and audio reads answer from the fixture's fields, while project files are
 * really written and then read back with readProjectFile. SetUp points the settings at a file
 * inside that directory; TearDown resets them with an empty path and deletes the directory.
 */
#include "doc_fakes.h"

#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Titles = std::vector<std::string>;

class DocFilesTest : public ::testing::Test, public rhtest::DocFixture {
protected:
    void SetUp() override
    {
        // Putting the pid in the directory name keeps test processes that run side by side out of
        // each other's files.
        m_dir = fs::path(::testing::TempDir()) / ("doc_files_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        rh::useSettingsFile(path("Rillenhof.ini")); // never the user's settings
    }
    void TearDown() override
    {
        rh::useSettingsFile(std::string());
        fs::remove_all(m_dir);
    }
    std::string path(const char* name) const { return (m_dir / name).string(); }
    // Reads a saved project back without going through the document, with no criteria and no
    // progress display, and returns the titles in file order.
    static std::vector<std::string> titlesIn(const std::string& file)
    {
        rh::NullProgress none;
        const auto read = rh::readProjectFile(file, {}, none);
        std::vector<std::string> out;
        for (const auto& r : read.records)
            out.emplace_back(r->titel());
        return out;
    }

    fs::path m_dir;
};

// With sub-project saving on, "Teil" and "TEIL.rhof" name the same sub-project. The dialog is
// offered a single lowercase "teil.rhof" in the project's folder, the first record's name becomes
// "Teil.RHOF", and the main file still holds all three records.
TEST_F(DocFilesTest, SubProjectWithoutExtensionIsSavedBesideTheProject)
{
    rh::settings().set(rh::key::kAllgemeinSaveSubProjekte, 1);
    add("a.mp3", "in Teil")->setProjektdatei("Teil");
    add("b.mp3", "also in Teil")->setProjektdatei("TEIL.rhof");
    add("c.mp3", "main only");
    ASSERT_TRUE(doc.saveFile(path("main.rhof")).isOk());
    EXPECT_EQ(doc.displayedAt(0)->projektdatei(), "Teil.RHOF");
    EXPECT_EQ(dialogs.offered, (std::vector<std::string> {"teil.rhof"}));
    EXPECT_EQ(dialogs.offeredDirectory, m_dir.string());
    EXPECT_EQ(titlesIn(path("teil.rhof")), (Titles {"in Teil", "also in Teil"}));
    EXPECT_EQ(titlesIn(path("main.rhof")), (Titles {"in Teil", "also in Teil", "main only"}));
    EXPECT_FALSE(doc.isModified());
}

// Without the setting nothing is offered at all. With the setting on but nothing ticked, saving
// still succeeds and no sub-project file is written.
TEST_F(DocFilesTest, SubProjectsAreNotWrittenWhenTheSettingIsOffOrNothingTicked)
{
    add("a.mp3")->setProjektdatei("Teil");
    ASSERT_TRUE(doc.saveFile(path("main.rhof")).isOk());
    EXPECT_TRUE(dialogs.offered.empty());
    rh::settings().set(rh::key::kAllgemeinSaveSubProjekte, 1);
    dialogs.tickAll = false;
    ASSERT_TRUE(doc.saveFile(path("main.rhof")).isOk());
    EXPECT_FALSE(fs::exists(path("teil.rhof")));
}

// A cancelled search leaves the current project alone. An accepted search filters what is shown:
// "stone;love" matches both titles regardless of case, "stone" matches only one, and recordCount
// still counts both records. A missing file fails and keeps the records already loaded.
TEST_F(DocFilesTest, OpenDisplaysOnlyMatchingRecordsAndCancelKeepsTheProject)
{
    add("1.mp3", "Love Me");
    add("2.mp3", "Stone");
    list.selected = {1};
    ASSERT_TRUE(doc.saveFile(path("p.rhof")).isOk());

    rhtest::DocFixture other;
    other.add("x.mp3", "current");
    other.dialogs.acceptSearch = false;
    EXPECT_EQ(other.doc.openFile(path("p.rhof")).status, rh::FileResult::Status::Cancelled);
    EXPECT_EQ(other.rowTitles(), (Titles {"current"}));
    EXPECT_EQ(other.dialogs.searchedBeforeOpening, path("p.rhof")); // the file being opened

    other.dialogs.acceptSearch = true;
    other.dialogs.openCriteria.titel = "stone;love";
    other.dialogs.openCriteria.sortColumn = COL_TITEL;
    ASSERT_TRUE(other.doc.openFile(path("p.rhof")).isOk());
    EXPECT_EQ(other.rowTitles(), (Titles {"Love Me", "Stone"}));
    EXPECT_EQ(other.selectedTitles(), (Titles {"Stone"})); // the file remembers the marked rows

    other.dialogs.openCriteria.titel = "stone";
    ASSERT_TRUE(other.doc.openFile(path("p.rhof")).isOk());
    EXPECT_EQ(other.rowTitles(), (Titles {"Stone"}));
    EXPECT_EQ(other.doc.recordCount(), 2);
    EXPECT_FALSE(other.doc.openFile(path("missing.rhof")).isOk());
    EXPECT_EQ(other.doc.recordCount(), 2);
}

// Readable audio files and the records of a project are merged and all selected, and the project's
// records keep the name of the file they came from. The unreadable path goes to the error list,
// which leaves unreadableFiles empty.
TEST_F(DocFilesTest, AddFilesMergesProjectsAndListsUnreadableFiles)
{
    add("1.mp3", "in project");
    ASSERT_TRUE(doc.saveFile(path("other.rhof")).isOk());
    doc.clear();
    files.titles["/music/good.mp3"] = "good";
    doc.addFiles({"/music/good.mp3", path("other.rhof"), "/music/bad.mp3"});
    EXPECT_EQ(rowTitles(), (Titles {"good", "in project"}));
    EXPECT_EQ(selectedTitles(), (Titles {"good", "in project"}));
    EXPECT_EQ(doc.displayedAt(1)->projektdatei(), "other.rhof");
    EXPECT_EQ(errors.paths, (std::vector<std::string> {"/music/bad.mp3"}));
    EXPECT_TRUE(doc.unreadableFiles().empty());
    EXPECT_TRUE(doc.isModified());
}

// The substitution is used only for reading: the file is read at /srv/musik/a.mp3 but stored under
// the name it was given. A failed read is kept in unreadableFiles.
TEST_F(DocFilesTest, AddedFilesAreReadThroughTheSubstitution)
{
    doc.parameters().add("C:\\Musik", "/srv/musik", true);
    files.titles["/srv/musik/a.mp3"] = "a";
    EXPECT_TRUE(doc.addAudioFile("C:\\Musik\\a.mp3"));
    EXPECT_EQ(doc.displayedAt(0)->dateiname(), "C:\\Musik\\a.mp3"); // stored as given
    EXPECT_TRUE(doc.displayedAt(0)->isMarked());
    EXPECT_FALSE(doc.addAudioFile("C:\\Musik\\none.mp3"));
    EXPECT_EQ(doc.unreadableFiles(), (std::vector<std::string> {"C:\\Musik\\none.mp3"}));
}

// Besides the records, clear also drops the substitution table and the modified flag, and it sends
// HINT_CLEAR_LIST as the list's last hint.
TEST_F(DocFilesTest, ClearEmptiesEverything)
{
    add("a.mp3");
    doc.parameters().add("a", "b", true);
    doc.setModified(true);
    doc.clear();
    EXPECT_EQ(doc.recordCount(), 0);
    EXPECT_EQ(doc.displayedCount(), 0);
    EXPECT_EQ(doc.parameters().count(), 0u);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(list.hints.back(), rh::HINT_CLEAR_LIST);
}

// A second program saves the project while this one has it open: whatever way that save
// went, the document notices that its file is no longer the one it read; a deleted file or
// the document's own save is no change.
TEST_F(DocFilesTest, NoticesWhenAnotherProgramSavedItsFile)
{
    add("1.mp3", "eins");
    ASSERT_TRUE(doc.saveFile(path("p.rhof")).isOk());
    struct Case {
        const char* how;
        std::function<void()> change;
        bool changed;
    };
    const Case cases[] = {
        {"saved by a second document", [&] {
             rhtest::DocFixture other;
             ASSERT_TRUE(other.doc.openFile(path("p.rhof")).isOk());
             other.add("2.mp3", "zwei");
             ASSERT_TRUE(other.doc.saveFile(path("p.rhof")).isOk());
         }, true},
        {"written into in place", [&] { std::ofstream(path("p.rhof"), std::ios::binary | std::ios::app) << "x"; }, true},
        {"only the times changed", [&] { fs::last_write_time(path("p.rhof"), fs::last_write_time(path("p.rhof")) + std::chrono::seconds(5)); }, true},
        {"deleted", [&] { fs::remove(path("p.rhof")); }, false},
        {"nothing", [] {}, false},
    };
    // Each case starts from a fresh save, which must not count as a change by itself; then the
    // change is made and the result checked.
    for (const Case& c : cases) {
        ASSERT_TRUE(doc.saveFile(path("p.rhof")).isOk()) << c.how;
        EXPECT_FALSE(doc.fileChangedOnDisk()) << c.how;
        c.change();
        EXPECT_EQ(doc.fileChangedOnDisk(), c.changed) << c.how;
    }

    // Opening takes the file as it is now.
    ASSERT_TRUE(doc.saveFile(path("p.rhof")).isOk());
    // Opening takes the file's current state, so the other document sees no change until doc saves
    // over it afterwards.
    rhtest::DocFixture other;
    ASSERT_TRUE(other.doc.openFile(path("p.rhof")).isOk());
    EXPECT_FALSE(other.doc.fileChangedOnDisk());
    ASSERT_TRUE(doc.saveFile(path("p.rhof")).isOk());
    EXPECT_TRUE(other.doc.fileChangedOnDisk());
}

} // namespace
