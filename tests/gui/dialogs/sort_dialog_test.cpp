// "Sortieren": the five key rows, the blank key, and what OK and "Abbrechen" leave behind.
#include "gui/dialogs/ordering/DlgSort.h"

#include "gui/GuiTestSupport.h"

#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets its own dialog, built from the column choices of a default layout; stored sort
// texts set before construction are what the dialog shows on opening.
class SortDialogTest : public ::testing::Test {
protected:
    // The column lists of a default layout.
    static std::vector<rh::ColumnChoice> choices()
    {
        rh::ColumnLayout layout;
        layout.load(rh::settings());
        return rh::sortColumnChoices(layout, rh::settings());
    }
    // Picks a column by its item data, not its text. A failing ASSERT inside this void helper
    // returns only from the helper, so the test reports the missing column and goes on.
    static void choose(CDlgSort& dlg, int key, int column)
    {
        QComboBox* combo = dlg.keyColumn(key);
        const int index = combo->findData(column);
        ASSERT_GE(index, 0) << "column " << column << " is not offered";
        combo->setCurrentIndex(index);
    }
    static std::vector<int> shownColumns(const CDlgSort& dlg)
    {
        std::vector<int> out;
        for (int k = 0; k < CDlgSort::kKeys; ++k)
            out.push_back(dlg.keyColumn(k)->currentData().toInt());
        return out;
    }
    // A key counts as enabled only when both its column box and its ascending box are enabled.
    static std::vector<bool> enabledKeys(const CDlgSort& dlg)
    {
        std::vector<bool> out;
        for (int k = 0; k < CDlgSort::kKeys; ++k)
            out.push_back(dlg.keyColumn(k)->isEnabled() && dlg.keyAscending(k)->isEnabled());
        return out;
    }

    rhtest::ScopedSettings m_settings;
};

TEST_F(SortDialogTest, StoredKeysAreShownAndABlankFirstKeyDisablesTheRestAndWritesEmptyTexts)
{
    // The stored texts list column numbers and directions separated by semicolons: as checked
    // below, "1;6" opens as Titel then Jahr, and "1;0" as ascending then descending.
    rh::settings().set(rh::key::kSortSortNr1, "1;6");
    rh::settings().set(rh::key::kSortSortRichtung1, "1;0");
    CDlgSort dlg(choices());
    EXPECT_EQ(dlg.windowTitle(), "Sortieren");
    EXPECT_EQ(shownColumns(dlg), (std::vector<int> {COL_TITEL, COL_JAHR, -1, -1, -1}));
    EXPECT_TRUE(dlg.keyAscending(0)->isChecked());
    EXPECT_FALSE(dlg.keyAscending(1)->isChecked());
    // The row after the last filled key is also enabled, so one more key can be picked; the rows
    // after that stay disabled.
    EXPECT_EQ(enabledKeys(dlg), (std::vector<bool> {true, true, true, false, false}));
    EXPECT_EQ(dlg.keyColumn(2)->currentText(), " ");

    dlg.show();
    // Blanking the first key clears and disables every later key, not just the next one.
    choose(dlg, 0, -1);
    EXPECT_EQ(shownColumns(dlg), (std::vector<int> {-1, -1, -1, -1, -1}));
    EXPECT_EQ(enabledKeys(dlg), (std::vector<bool> {true, false, false, false, false}));

    QTest::keyClick(&dlg, Qt::Key_Return); // OK is the default button
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // With a blank first key the parameter holds no keys, and both settings entries are still
    // written, as empty strings, rather than left out.
    EXPECT_EQ(dlg.parameter().m_nKeyCount, 0);
    EXPECT_EQ(rh::settings().find("Sort", "SortNr1"), std::optional<std::string>(""));
    EXPECT_EQ(rh::settings().find("Sort", "SortRichtung1"), std::optional<std::string>(""));

    // The empty texts open as no keys at all.
    CDlgSort again(choices());
    EXPECT_EQ(shownColumns(again), (std::vector<int> {-1, -1, -1, -1, -1}));
}

TEST_F(SortDialogTest, OkHandsBackTheChosenKeysAndStoresThem)
{
    CDlgSort dlg(choices());
    EXPECT_EQ(enabledKeys(dlg), (std::vector<bool> {true, false, false, false, false})); // nothing stored yet
    dlg.show();
    choose(dlg, 0, COL_GENRE);
    EXPECT_TRUE(dlg.keyColumn(1)->isEnabled());
    choose(dlg, 1, COL_JAHR);
    // Unticking the second key's ascending box reaches the parameter as direction -1 and the
    // stored text as 0.
    QTest::mouseClick(dlg.keyAscending(1), Qt::LeftButton); // Jahr descending
    choose(dlg, 2, COL_TITEL);
    choose(dlg, 2, -1); // blank again: key 4 goes back to disabled
    EXPECT_EQ(enabledKeys(dlg), (std::vector<bool> {true, true, true, false, false}));
    dlg.accept();

    const COMPAREPARAMETER p = dlg.parameter();
    // Only the filled keys before the first blank count. Genre and Jahr give 2, and the Titel
    // picked and blanked again for the third key leaves nothing behind.
    ASSERT_EQ(p.m_nKeyCount, 2);
    EXPECT_EQ(p.m_nKeyColumn[0], COL_GENRE);
    EXPECT_EQ(p.m_nKeyDirection[0], 1);
    EXPECT_EQ(p.m_nKeyColumn[1], COL_JAHR);
    EXPECT_EQ(p.m_nKeyDirection[1], -1);
    EXPECT_EQ(p.m_nCurrentKey, 0);
    EXPECT_EQ(rh::settings().get(rh::key::kSortSortNr1), "4;6");
    EXPECT_EQ(rh::settings().get(rh::key::kSortSortRichtung1), "1;0");
}

TEST_F(SortDialogTest, CancelChangesNothing)
{
    rh::settings().set(rh::key::kSortSortNr1, "1");
    CDlgSort dlg(choices());
    dlg.show();
    choose(dlg, 0, COL_JAHR);
    // Escape rejects the dialog. The Jahr picked for the first key must not reach the parameter or
    // the settings.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.parameter().m_nKeyCount, 0);
    EXPECT_EQ(rh::settings().get(rh::key::kSortSortNr1), "1");
    // Rejecting writes nothing: the column text keeps its value from before opening, and the
    // direction entry, never set, stays absent.
    EXPECT_EQ(rh::settings().find("Sort", "SortRichtung1"), std::nullopt);
}

TEST_F(SortDialogTest, AHiddenStoredColumnLeavesItsKeyBlank)
{
    rh::settings().set(rh::key::kSortSortNr1, "1;24;6"); // 24: user field 1, switched off
    CDlgSort dlg(choices());
    // Column 24 is not offered, so the second key is blank. The 6 stored after it is not shown
    // either; only the third key onward stays disabled.
    EXPECT_EQ(shownColumns(dlg), (std::vector<int> {COL_TITEL, -1, -1, -1, -1}));
    EXPECT_EQ(enabledKeys(dlg), (std::vector<bool> {true, true, false, false, false}));
}

} // namespace
