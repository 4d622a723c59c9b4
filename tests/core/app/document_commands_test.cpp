// The file commands: the question before a modified project is replaced, failures that
// change nothing, and the title and recent-file reports.
#include "core/app/DocumentCommands.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Records every open and save. Its state changes only on success, so a failed open keeps the old
// content and a failed save keeps the modified flag.
class FakeDocument final : public rh::ProjectDocument {
public:
    rh::FileResult openFile(const std::string& path) override
    {
        opened.push_back(path);
        if (openResult.isOk()) {
            content = path;
            modified = false;
        }
        return openResult;
    }
    rh::FileResult saveFile(const std::string& path) override
    {
        saved.push_back(path);
        if (saveResult.isOk())
            modified = false;
        return saveResult;
    }
    bool isModified() const override { return modified; }
    bool fileChangedOnDisk() const override { return changedOnDisk; }
    // Counts clears, so tests can prove that a cancelled or failed command left the project in
    // place.
    void clear() override
    {
        content.clear();
        modified = false;
        ++clears;
    }

    std::string content = "old";
    bool modified = false;
    bool changedOnDisk = false;
    int clears = 0;
    std::vector<std::string> opened, saved;
    rh::FileResult openResult = rh::FileResult::ok();
    rh::FileResult saveResult = rh::FileResult::ok();
};

// Returns the scripted answers and logs each question, suggestion, error and offer in the order
// asked.
class ScriptedDialogs final : public rh::DocumentDialogs {
public:
    std::optional<std::string> chooseOpenPath() override { return openPath; }
    std::optional<std::string> chooseSavePath(const std::string& suggestion) override
    {
        suggestions.push_back(suggestion);
        return savePath;
    }
    rh::Button askSaveChanges(const std::string& title) override
    {
        questions.push_back(title);
        return answer;
    }
    void showError(const std::string& text) override { errors.push_back(text); }
    bool askSaveAsInstead(const std::string& question) override
    {
        saveAsOffers.push_back(question);
        return takeSaveAs;
    }

    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    // The defaults are to cancel the save question and to decline the save-as offer.
    rh::Button answer = rh::Button::Cancel;
    bool takeSaveAs = false;
    std::vector<std::string> questions, suggestions, errors, saveAsOffers;
};

class DocumentCommandsTest : public ::testing::Test {
protected:
    DocumentCommandsTest()
    {
        // used collects each path reported as used; changes counts change reports.
        commands.onFileUsed = [this](const std::string& p) { used.push_back(p); };
        commands.onChanged = [this] { ++changes; };
    }
    // A project opened from /p/alt.rhof and then edited.
    void openModified()
    {
        ASSERT_TRUE(commands.openPath("/p/alt.rhof"));
        doc.modified = true;
        // Opening already reported the path, so the log is cleared, letting each test see only
        // what follows.
        used.clear();
    }

    FakeDocument doc;
    ScriptedDialogs dialogs;
    // Declared after doc and dialogs, so both exist when commands is constructed with them.
    rh::DocumentCommands commands {doc, dialogs};
    std::vector<std::string> used;
    int changes = 0;
};

} // namespace

TEST_F(DocumentCommandsTest, CancelKeepsTheModifiedProjectForEveryCommand)
{
    openModified();
    dialogs.answer = rh::Button::Cancel;
    dialogs.openPath = "/p/neu.rhof";
    EXPECT_FALSE(commands.close());
    EXPECT_FALSE(commands.newProject());
    EXPECT_FALSE(commands.open());
    EXPECT_FALSE(commands.openPath("/p/anders.rhof"));
    EXPECT_FALSE(commands.saveModified()); // program exit
    // Each of the five commands asked once, and each cancel left content, modified flag, clear
    // count and path as they were.
    EXPECT_EQ(dialogs.questions.size(), 5u);
    // The question names the file without its folder.
    EXPECT_EQ(dialogs.questions.front(), "alt.rhof");
    EXPECT_EQ(doc.content, "/p/alt.rhof");
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.clears, 0);
    EXPECT_EQ(commands.path(), "/p/alt.rhof");
}

TEST_F(DocumentCommandsTest, YesSavesFirstNoDiscards)
{
    openModified();
    dialogs.answer = rh::Button::Yes;
    // "Ja" saves to the current path first, then clears; afterwards the project is untitled.
    EXPECT_TRUE(commands.close());
    EXPECT_EQ(doc.saved, (std::vector<std::string> {"/p/alt.rhof"}));
    EXPECT_EQ(doc.clears, 1);
    EXPECT_EQ(commands.path(), "");
    EXPECT_EQ(commands.title(), "Unbenannt");
    EXPECT_EQ(used, (std::vector<std::string> {"/p/alt.rhof"}));

    // openModified opens /p/alt.rhof again; with "Nein" the changes are discarded without a second
    // save.
    openModified();
    dialogs.answer = rh::Button::No;
    EXPECT_TRUE(commands.newProject());
    EXPECT_EQ(doc.saved.size(), 1u); // nothing saved this time
    EXPECT_EQ(doc.clears, 2);
}

TEST_F(DocumentCommandsTest, UnmodifiedProjectIsNotAskedAbout)
{
    // A project that was never modified closes without a question.
    EXPECT_TRUE(commands.openPath("/p/a.rhof"));
    EXPECT_TRUE(commands.close());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(DocumentCommandsTest, FailedSaveWhileClosingKeepsTheProject)
{
    openModified();
    dialogs.answer = rh::Button::Yes;
    doc.saveResult = rh::FileResult::failed("Die Datei kann nicht geschrieben werden.");
    // The save error is shown, and close fails without clearing, so the edits stay.
    EXPECT_FALSE(commands.close());
    EXPECT_EQ(dialogs.errors, (std::vector<std::string> {"Die Datei kann nicht geschrieben werden."}));
    EXPECT_EQ(doc.clears, 0);
    EXPECT_TRUE(doc.modified);
}

TEST_F(DocumentCommandsTest, FailedOpenLeavesTheOpenProjectAndSaysWhy)
{
    ASSERT_TRUE(commands.openPath("/p/a.rhof"));
    // The counter is reset after the first open, so any change report now would come from the
    // failed open.
    changes = 0;
    doc.openResult = rh::FileResult::failed("Falsche Projektversion");
    EXPECT_FALSE(commands.openPath("/p/kaputt.rhof"));
    EXPECT_EQ(commands.path(), "/p/a.rhof");
    EXPECT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(changes, 0);

    // A cancelled search before reading is no failure: no message.
    doc.openResult = rh::FileResult::cancelled();
    EXPECT_FALSE(commands.openPath("/p/b.rhof"));
    EXPECT_EQ(dialogs.errors.size(), 1u);
}

TEST_F(DocumentCommandsTest, SaveOfANewProjectAsksForANameAndAddsTheExtension)
{
    dialogs.savePath = "/p/sammlung";
    // The path is new, so the save dialog is asked, with "Unbenannt.rhof" as its suggestion; the
    // chosen "/p/sammlung" gets ".rhof" added.
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(dialogs.suggestions, (std::vector<std::string> {"Unbenannt.rhof"}));
    EXPECT_EQ(doc.saved, (std::vector<std::string> {"/p/sammlung.rhof"}));
    EXPECT_EQ(commands.path(), "/p/sammlung.rhof");
    EXPECT_EQ(commands.windowTitle(), "sammlung.rhof[*] - Rillenhof");
    EXPECT_EQ(used, (std::vector<std::string> {"/p/sammlung.rhof"}));

    // Save As cancelled: nothing written, name unchanged.
    dialogs.savePath.reset();
    // Cancelling Save As writes nothing and keeps the earlier name.
    EXPECT_FALSE(commands.saveAs());
    EXPECT_EQ(doc.saved.size(), 1u);
    EXPECT_EQ(commands.path(), "/p/sammlung.rhof");
}

TEST_F(DocumentCommandsTest, ClosingAnUntitledModifiedProjectWithYesAsksForAName)
{
    doc.modified = true;
    dialogs.answer = rh::Button::Yes;
    dialogs.savePath.reset(); // the user cancels the file dialog
    EXPECT_FALSE(commands.close());
    // For an untitled project, "Ja" leads into the save dialog; cancelling it makes close fail
    // without clearing.
    EXPECT_EQ(dialogs.questions, (std::vector<std::string> {"Unbenannt"}));
    EXPECT_EQ(doc.clears, 0);
}

// Another program saved the file since it was opened: "Speichern" never writes over it; it
// offers "Speichern unter", and only a name the user chooses is written.
TEST_F(DocumentCommandsTest, SaveOverAFileChangedMeanwhileOffersSaveAsInstead)
{
    openModified();
    doc.changedOnDisk = true;
    // Save returns false without writing and without opening the save dialog; the offer names the
    // path and the other program.
    EXPECT_FALSE(commands.save());
    ASSERT_EQ(dialogs.saveAsOffers.size(), 1u);
    EXPECT_NE(dialogs.saveAsOffers[0].find("/p/alt.rhof"), std::string::npos);
    EXPECT_NE(dialogs.saveAsOffers[0].find("anderen Programm"), std::string::npos);
    EXPECT_TRUE(doc.saved.empty());
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(dialogs.suggestions.empty());

    // Accepting the offer goes through the save dialog, and the chosen path becomes the project's
    // path.
    dialogs.takeSaveAs = true;
    dialogs.savePath = "/p/kopie.rhof";
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(doc.saved, (std::vector<std::string> {"/p/kopie.rhof"}));
    EXPECT_EQ(commands.path(), "/p/kopie.rhof");

    // Closing a modified project with "Ja" takes the same way.
    doc.modified = true;
    dialogs.answer = rh::Button::Yes;
    dialogs.savePath.reset();
    // changedOnDisk is still set, so "Ja" leads to the save-as offer again; with the dialog
    // cancelled, nothing is saved or cleared.
    EXPECT_FALSE(commands.close());
    EXPECT_EQ(doc.saved.size(), 1u);
    EXPECT_EQ(doc.clears, 0);
}
