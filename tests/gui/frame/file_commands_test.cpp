// The file commands in the main window: title with the modified mark, the question before a
// modified project goes, and the recent-file list.
#include "core/base/CommandIds.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/RecentFilesMenu.h"

#include "gui/GuiTestSupport.h"

#include "core/catalogue/ProjectWriter.h"
#include "core/catalogue/SettingsRecentFiles.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace cmd = rh::cmd;

namespace {

// Before the frame is shown, the constructor writes a two-record project into the settings folder.
// Members start in declaration order, so settings exists before project calls settings.dir().
class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest()
    {
        CListData a("/m/a.mp3"), b("/m/b.mp3");
        CListData* records[] = {&a, &b};
        rh::NullProgress none;
        EXPECT_TRUE(rh::saveProjectFile(project, {}, records, {}, none).ok);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    rhtest::ScopedSettings settings;
    std::string project = settings.dir().file("Sammlung.rhof");
    rh::MainFrame frame;
};

} // namespace

TEST_F(FileCommandsTest, OpenShowsNameCountsAndRecentEntry)
{
    // openProject raises a dialog before loading; it is answered in advance.
    rhtest::acceptNextDialog(); // the search before opening
    ASSERT_TRUE(frame.openProject(project));
    // "[*]" is Qt's placeholder for the modified mark, so the title carries it while the project
    // is unmodified.
    EXPECT_EQ(frame.windowTitle(), "Sammlung.rhof[*] - Rillenhof");
    EXPECT_FALSE(frame.isWindowModified());
    EXPECT_EQ(frame.document().recordCount(), 2);
    // Opening puts the project into both the menu and the stored recent list. The menu entry is
    // numbered "&1 " and names the path in its status tip.
    ASSERT_EQ(frame.recentFiles()->files().size(), 1u);
    EXPECT_EQ(rh::readRecentFiles(rh::settings()), (std::vector<std::string> {project}));
    ASSERT_EQ(frame.recentFiles()->actions().size(), 1u);
    EXPECT_TRUE(frame.recentFiles()->actions().front()->text().startsWith("&1 "));
    EXPECT_EQ(frame.recentFiles()->actions().front()->statusTip(),
              QString::fromStdString("Öffnet Projekt: " + project));
}

TEST_F(FileCommandsTest, ClosingModifiedProjectAsksAndCancelKeepsIt)
{
    rhtest::acceptNextDialog(); // the search before opening
    ASSERT_TRUE(frame.openProject(project));
    // setModified alone does not update the window; documentChanged carries the flag over to
    // isWindowModified.
    frame.document().setModified(true);
    frame.documentChanged();
    EXPECT_TRUE(frame.isWindowModified());

    QString question;
    // "Abbrechen" cancels the close and captures the question text. Records, the modified flag and
    // the path all stay as they were.
    rhtest::answerMessageBox("Abbrechen", &question);
    frame.runCommand(cmd::FileClose); // Schließen
    EXPECT_EQ(question, QString::fromUtf8("Änderungen in \"Sammlung.rhof\" speichern?"));
    EXPECT_EQ(frame.document().recordCount(), 2);
    EXPECT_TRUE(frame.document().isModified());
    EXPECT_EQ(frame.fileCommands().path(), project);

    // Closing the window is asked the same way; Abbrechen keeps the program running.
    rhtest::answerMessageBox("Abbrechen");
    // close() returns false when the question is cancelled, and the window stays visible.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());

    // "Nein" discards the changes: no records remain and the title falls back to "Unbenannt".
    rhtest::answerMessageBox("Nein");
    frame.runCommand(cmd::FileClose);
    EXPECT_EQ(frame.document().recordCount(), 0);
    EXPECT_EQ(frame.windowTitle(), "Unbenannt[*] - Rillenhof");
}

TEST_F(FileCommandsTest, YesSavesBeforeClosing)
{
    rhtest::acceptNextDialog(); // the search before opening
    ASSERT_TRUE(frame.openProject(project));
    // The file is deleted first, so its existence afterwards proves that "Ja" wrote it again
    // before closing.
    std::filesystem::remove(project);
    frame.document().setModified(true);
    rhtest::answerMessageBox("Ja");
    frame.runCommand(cmd::FileClose);
    EXPECT_TRUE(std::filesystem::exists(project)); // written again before the project went
    EXPECT_EQ(frame.document().recordCount(), 0);
}

TEST_F(FileCommandsTest, DamagedFileIsReportedAndTheOpenProjectStays)
{
    rhtest::acceptNextDialog(); // the search before opening
    ASSERT_TRUE(frame.openProject(project));
    // A file holding plain text fails to open. The message box and the dialog before opening are
    // both answered in advance. The previously open project keeps its path and its two records.
    const std::string broken = settings.dir().write("kaputt.rhof", "keine Projektdatei");
    QString message;
    rhtest::answerMessageBox("OK", &message);
    rhtest::acceptNextDialog();
    EXPECT_FALSE(frame.openProject(broken));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(frame.fileCommands().path(), project);
    EXPECT_EQ(frame.document().recordCount(), 2);
}
