// "Einträge verwalten" of a drop-down list: opened by a right click, "Abbrechen" leaves list
// and section alone, "Hinzufügen"/"Entfernen" with "Übernehmen" rewrite the section under
// fresh keys, and the form's record takes the entry chosen in the editor.
#include "gui/form/DlgNewEntry.h"
#include "gui/form/TextView.h"
#include "gui/widgets/MyComboBox.h"

#include "gui/GuiTestSupport.h"
#include "gui/form/FormTestSupport.h"

#include "core/app/FormFields.h"
#include "core/base/Guid.h"
#include "core/catalogue/SettingsKeys.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts with three genre entries. m_keysBefore remembers their keys, so a rewrite can
// be recognised by keys that are all new.
class ListEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* genre : {"Jazz", "Rock", "Blues"})
            rh::settings().addChoiceEntry(rh::kCbGenre, genre);
        m_keysBefore = rh::settings().readSection(rh::kCbGenre).keys;
    }
    // Runs `act` on the editor once it opens from `combo`; returns what editList() returned.
    static bool editWith(CMyComboBox& combo, std::function<void(CDlgNewEntry&)> act)
    {
        // Reacts to the next modal window. Any window that is not the list editor is closed, so
        // the test cannot hang on it, and a still-visible editor is rejected after act so that
        // editList() returns.
        rhtest::whenModalOpens([act](QWidget* w) {
            auto* dlg = qobject_cast<CDlgNewEntry*>(w);
            if (!dlg) {
                w->close();
                return;
            }
            act(*dlg);
            if (dlg->isVisible())
                dlg->reject();
        });
        // As the tests show, this returns false after "Abbrechen" and true after "Übernehmen"
        // rewrote the section.
        return combo.editList();
    }
    static void type(CDlgNewEntry& dlg, const char* text)
    {
        // Clearing first makes the typed text replace the current entry instead of being added to
        // its end.
        dlg.entryBox()->lineEdit()->clear();
        QTest::keyClicks(dlg.entryBox()->lineEdit(), text);
    }

    rhtest::ScopedSettings m_settings;
    std::vector<std::string> m_keysBefore;
};

TEST_F(ListEditorTest, CancelChangesNothing)
{
    CMyComboBox combo;
    combo.setSection(std::string(rh::kCbGenre));
    combo.selectValue("Rock");
    QSignalSpy modified(&combo, &CMyComboBox::listModified);
    // Starts as true so that the check below fails if the editor never opened.
    bool applyWasEnabled = true;
    const bool rewritten = editWith(combo, [&](CDlgNewEntry& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Einträge verwalten");
        // The editor lists three entries while the combo itself holds four (checked below): the
        // combo has one more item than the editor shows.
        EXPECT_EQ(dlg.entryBox()->count(), 3); // no empty entry
        EXPECT_EQ(dlg.entryBox()->currentText(), "Rock");
        applyWasEnabled = dlg.applyButton()->isEnabled();
        type(dlg, "Krautrock");
        QTest::mouseClick(dlg.addButton(), Qt::LeftButton);
        QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    });
    // Cancelling after "Hinzufügen" drops the added entry: the section is not rewritten, the keys
    // are unchanged, and listModified is not sent.
    EXPECT_FALSE(rewritten);
    EXPECT_FALSE(applyWasEnabled);
    EXPECT_EQ(rh::settings().readSection(rh::kCbGenre).keys, m_keysBefore);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), "Rock");
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(ListEditorTest, AddAndRemoveRewriteTheSectionUnderFreshKeys)
{
    CMyComboBox combo;
    combo.setSection(std::string(rh::kCbGenre));
    QSignalSpy modified(&combo, &CMyComboBox::listModified);
    const bool rewritten = editWith(combo, [&](CDlgNewEntry& dlg) {
        // Adding Rock again in lower case changes nothing, so "Übernehmen" stays disabled.
        type(dlg, "rock"); // already there in other letters
        QTest::mouseClick(dlg.addButton(), Qt::LeftButton);
        EXPECT_FALSE(dlg.applyButton()->isEnabled());
        dlg.entryBox()->setCurrentIndex(dlg.entryBox()->findText("Blues"));
        QTest::mouseClick(dlg.removeButton(), Qt::LeftButton);
        type(dlg, "Krautrock");
        // Return in the line edit adds the typed entry just as the button does, and makes it the
        // current one.
        QTest::keyClick(dlg.entryBox()->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(dlg.entryBox()->currentText(), "Krautrock");
        ASSERT_TRUE(dlg.applyButton()->isEnabled());
        QTest::mouseClick(dlg.applyButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(rhtest::sectionValues(rh::kCbGenre), (std::vector<std::string> {"Jazz", "Krautrock", "Rock"}));
    // After "Übernehmen" every key is a GUID text that was not in the section before, so the
    // section is written anew rather than edited in place.
    for (const std::string& key : rh::settings().readSection(rh::kCbGenre).keys) {
        EXPECT_TRUE(rh::isGuidText(key));
        EXPECT_EQ(std::count(m_keysBefore.begin(), m_keysBefore.end(), key), 0);
    }
    // The combo again holds one more item than the three entries, takes the entry chosen in the
    // editor, and sends listModified once.
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentText(), "Krautrock");
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(ListEditorTest, RightClickInTheFormEditsAndTheRecordTakesTheChosenEntry)
{
    CTextView form;
    CListData record = rhtest::recordOf("/musik/a.mp3");
    record.setGenre("Jazz");
    form.showRecord(&record);
    QSignalSpy changed(&form, &CTextView::recordChanged);
    // The genre box is found by its object name "ctl1012".
    auto* genre = form.findChild<CMyComboBox*>("ctl1012");
    ASSERT_NE(genre, nullptr);

    bool opened = false;
    // opened stays false when no list editor shows up, so a context menu that fails to open the
    // editor fails the test.
    rhtest::whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<CDlgNewEntry*>(w);
        opened = dlg != nullptr;
        if (!dlg) {
            w->close();
            return;
        }
        EXPECT_EQ(dlg->entryBox()->currentText(), "Jazz");
        type(*dlg, "Ambient");
        QTest::mouseClick(dlg->addButton(), Qt::LeftButton);
        QTest::mouseClick(dlg->applyButton(), Qt::LeftButton);
    });
    // A context-menu event of mouse origin, sent to a point inside the box, has the same effect as
    // a right click.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), genre->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(genre, &click);

    EXPECT_TRUE(opened);
    // The new entry becomes both the box's text and the record's genre, with exactly one
    // recordChanged.
    EXPECT_EQ(genre->currentText(), "Ambient");
    EXPECT_EQ(record.genre(), "Ambient");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ListEditorTest, RemovingTheLastEntryLeavesTheRecordAlone)
{
    rh::settings().deleteSection(rh::kCbGenre);
    rh::settings().addChoiceEntry(rh::kCbGenre, "Jazz");
    CTextView form;
    CListData record = rhtest::recordOf("/musik/a.mp3");
    record.setGenre("Jazz");
    form.showRecord(&record);
    auto* genre = form.findChild<CMyComboBox*>("ctl1012");
    ASSERT_NE(genre, nullptr);

    editWith(*genre, [&](CDlgNewEntry& dlg) {
        QTest::mouseClick(dlg.removeButton(), Qt::LeftButton);
        // Removing the only entry leaves the editor empty, and "Übernehmen" is still clicked
        // afterwards.
        EXPECT_EQ(dlg.entryBox()->count(), 0);
        QTest::mouseClick(dlg.applyButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(rh::settings().readSection(rh::kCbGenre).values.empty());
    // The section ends up empty, while the box keeps one item and the record keeps Jazz: emptying
    // the list does not clear the record's value.
    EXPECT_EQ(genre->count(), 1);
    EXPECT_EQ(record.genre(), "Jazz");
}

} // namespace
