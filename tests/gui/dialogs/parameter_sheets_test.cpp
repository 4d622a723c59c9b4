// "Globale Parameter" and "Projektspezifische Parameter": what each page shows, checks and
// writes, and that an untouched or cancelled sheet leaves everything as it was.
#include "gui/dialogs/settings/ParameterSheets.h"
#include "gui/dialogs/settings/ProjectPages.h"

#include "gui/GuiTestSupport.h"

#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/widgets/NeuListCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The whole file is read as raw bytes, so any rewrite at all, even one with equal values, makes
// two reads differ.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ParameterSheetTest : public ::testing::Test {
protected:
    ParameterSheetTest()
    {
        // The write happens after the `settings` member is constructed, so it goes to the scoped
        // file and gives bytesOf a baseline.
        rh::settings().writeInt("Rillenhof", "Version", 2); // the file exists before the sheet opens
    }
    std::unique_ptr<rh::CSheetParam> sheet()
    {
        rh::CSheetParam::Hooks hooks;
        // The hook only records the value; chosenEngine stays -1 until the sheet calls it.
        hooks.engineChosen = [this](int value) { chosenEngine = value; };
        auto s = std::make_unique<rh::CSheetParam>(rh::settings(), columns, hooks, nullptr);
        s->show();
        return s;
    }
    QStringList listedColumns(rh::CSheetParam& s)
    {
        // The columns page is made current before its list is read.
        s.tabs()->setCurrentWidget(s.columns());
        QStringList texts;
        for (int i = 0; i < s.columns()->list()->count(); ++i)
            texts << s.columns()->list()->item(i)->text();
        return texts;
    }

    rhtest::ScopedSettings settings;
    rh::ColumnLayout columns;
    int chosenEngine = -1;
};

TEST_F(ParameterSheetTest, UntouchedOrCancelledSheetWritesNothing)
{
    // Each sheet is destroyed at the end of its block, before the file is compared.
    const std::string before = bytesOf(settings.path());
    {
        auto s = sheet();
        for (int i = 0; i < s->tabs()->count(); ++i)
            s->tabs()->setCurrentIndex(i); // every page shown, none changed
        s->accept();
    }
    EXPECT_EQ(bytesOf(settings.path()), before);
    {
        auto s = sheet();
        // Changes made and then rejected must not reach the file either.
        s->general()->box(1101)->click();
        s->mp3()->frameEdit()->setText("12");
        s->reject();
    }
    EXPECT_EQ(bytesOf(settings.path()), before);
}

TEST_F(ParameterSheetTest, Mp3OffDisablesTheShellSwitchButKeepsItsValue)
{
    auto s = sheet();
    QCheckBox* shell = s->general()->box(1153);
    ASSERT_TRUE(shell->isEnabled());
    ASSERT_TRUE(shell->isChecked());
    // Switching MP3 off disables the shell box but leaves it ticked, and apply stores MP3 0 next
    // to shell 1.
    s->general()->box(1102)->click();
    EXPECT_FALSE(shell->isEnabled());
    EXPECT_TRUE(shell->isChecked());
    EXPECT_TRUE(s->applyButton()->isEnabled());
    ASSERT_TRUE(s->apply());
    EXPECT_EQ(rh::settings().get(rh::key::kAllgemeinMp3), 0);
    EXPECT_EQ(rh::settings().get(rh::key::kAllgemeinShell), 1);
    // After a successful apply nothing is pending, so the apply button is disabled again.
    EXPECT_FALSE(s->applyButton()->isEnabled());
}

TEST_F(ParameterSheetTest, WidthsOutsideTheRangeAreRefusedAndKeepTheFocus)
{
    // Both widths lie outside 40 to 250, one below and one above, and each gets a fresh sheet.
    for (const char* width : {"30", "300"}) {
        SCOPED_TRACE(width);
        auto s = sheet();
        s->tabs()->setCurrentWidget(s->userFields());
        QLineEdit* edit = s->userFields()->widthEdit(1);
        edit->clear();
        QTest::keyClicks(edit, width);
        QString seen;
        // The message box is answered with "OK", and its text is captured in `seen`.
        rhtest::answerMessageBox("OK", &seen);
        EXPECT_FALSE(s->apply());
        EXPECT_EQ(seen, "Bitte geben Sie eine ganze Zahl zwischen 40 und 250 ein.");
        EXPECT_EQ(s->tabs()->currentWidget(), s->userFields());
        EXPECT_EQ(s->focusWidget(), edit); // the window may not be active off screen
        // The refused width is not stored: the value stays 150.
        EXPECT_EQ(rh::settings().get(rh::key::kUserCBUser2), 150);
    }
}

TEST_F(ParameterSheetTest, ColumnsOfSwitchedOffUserFieldsAreNotListedAndTicksSurviveOtherPages)
{
    // User field 1 is on with a text, field 2 has a text but is off.
    rh::settings().set(rh::key::kUserUser1, 1);
    rh::settings().set(rh::key::kUserTextUser1, "Stimmung");
    rh::settings().set(rh::key::kUserTextUser2, "Anlass");
    columns[COL_USER2].bVisible = 1; // shown, but its field is off
    auto s = sheet();
    const QStringList listed = listedColumns(*s);
    EXPECT_TRUE(listed.contains("Stimmung"));
    EXPECT_FALSE(listed.contains("Anlass"));
    // The list starts with the mark column.
    EXPECT_EQ(listed.first(), "* (Kennzeichen)");

    // A tick made with the space bar is a change, and it survives a visit of another page.
    QListWidget* list = s->columns()->list();
    list->setFocus();
    list->setCurrentRow(2);
    const bool wasTicked = list->item(2)->checkState() == Qt::Checked;
    // The column number is read from the item's UserRole data, so the check after apply finds the
    // right entry in `columns`.
    const int column = list->item(2)->data(Qt::UserRole).toInt();
    // The space bar on the current item flips its tick, and a later visit of another page must not
    // undo it.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->item(2)->checkState() == Qt::Checked, !wasTicked);
    s->tabs()->setCurrentWidget(s->mp3());
    s->tabs()->setCurrentWidget(s->columns());
    EXPECT_EQ(list->item(2)->checkState() == Qt::Checked, !wasTicked);
    ASSERT_TRUE(s->apply());
    EXPECT_EQ(columns[column].bVisible != 0, !wasTicked);
    EXPECT_EQ(columns[COL_USER2].bVisible, 1); // not listed: left as it was
}

TEST_F(ParameterSheetTest, VlcChosenWithoutLibVlcIsStored)
{
    auto s = sheet(); // hooks.vlc.bound stays false
    s->tabs()->setCurrentWidget(s->play());
    // Each apply stores the chosen engine (0 for the system engine, 1 for VLC) and passes the same
    // value to the hook.
    s->play()->systemRadio()->click();
    ASSERT_TRUE(s->apply());
    EXPECT_EQ(rh::settings().get(rh::key::kParamPlay), 0);
    EXPECT_EQ(chosenEngine, 0);
    s->play()->vlcRadio()->click();
    ASSERT_TRUE(s->apply());
    EXPECT_EQ(rh::settings().get(rh::key::kParamPlay), 1);
    EXPECT_EQ(chosenEngine, 1); // the main window's hub then decides: no libVLC, the system engine
}

TEST(ProjectParameterSheet, EditsRowsAndCancelLeavesTheProjectAsItWas)
{
    rhtest::ScopedSettings settings;
    CProjektData params;
    // The second substitution is inactive, which the list shows as "Nein".
    params.add("D:\\Musik", "/home/u/Musik", true);
    params.add("E:\\Alt", "/media/alt", false);
    // A copy of the starting state, to compare with after the cancelled run.
    const CProjektData before = params;
    int written = 0;
    auto run = [&](bool confirm) {
        // Each call builds a fresh sheet over the same params, and the write callback counts
        // accepted saves.
        rh::CSheetParamProjekt s("/home/u/p.rhof", params, [&] { ++written; }, nullptr);
        EXPECT_EQ(s.windowTitle(), "Projektspezifische Parameter (/home/u/p.rhof)");
        rh::CPageParamVerz* page = s.directories();
        EXPECT_EQ(page->list()->topLevelItem(1)->text(0), "Nein");
        EXPECT_FALSE(page->changeButton()->isEnabled());
        // The editor is replaced, so "Neu" needs no dialog: it checks that the new row starts
        // active, fills it as inactive and returns true.
        page->setEntryEditor([](rh::SubstitutionRow& row) {
            EXPECT_TRUE(row.active); // a new entry starts ticked
            row = {false, "F:\\Neu", "/srv/neu"};
            return true;
        });
        // The new row is appended as the third one and selected, and with one row selected it can
        // be changed.
        page->newButton()->click();
        EXPECT_EQ(page->list()->topLevelItemCount(), 3);
        EXPECT_TRUE(page->list()->topLevelItem(2)->isSelected());
        EXPECT_TRUE(page->changeButton()->isEnabled());
        page->list()->topLevelItem(0)->setSelected(true);
        EXPECT_FALSE(page->changeButton()->isEnabled()); // several: only "Löschen"
        EXPECT_TRUE(page->deleteButton()->isEnabled());
        // The delete question is answered with "Ja", and both selected rows go (D:\Musik and the
        // new one), leaving E:\Alt.
        rhtest::answerMessageBox("Ja");
        page->deleteButton()->click();
        EXPECT_EQ(page->list()->topLevelItemCount(), 1);
        if (confirm)
            s.accept();
        else
            s.reject();
    };
    run(false);
    // Cancelling leaves the project exactly as it was and runs no write.
    EXPECT_EQ(params, before);
    EXPECT_EQ(written, 0);
    run(true);
    // Accepting writes once and keeps only the inactive E:\Alt row.
    EXPECT_EQ(written, 1);
    ASSERT_EQ(params.count(), 1u);
    EXPECT_EQ(params.m_listAlt[0], "E:\\Alt");
    EXPECT_FALSE(params.isActive(0));
}

} // namespace
