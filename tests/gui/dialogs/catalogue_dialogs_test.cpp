// The delete confirmation ("Löschen") and the sub-project dialog ("Speichern von Teilprojekten").
#include "gui/dialogs/catalogue/DlgDeleteConfirm.h"
#include "gui/dialogs/catalogue/DlgSubProjects.h"
#include "gui/widgets/MyStaticTitel.h"

#include "DialogTestSupport.h"
#include "gui/GuiTestSupport.h"

#include "core/base/StringTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using rhtest::qs;

// Renders the style's standard icon at 32×32 as an image, so that it can be compared pixel for
// pixel with the icon label's pixmap. The widget is passed so that the style can choose the icon
// that fits this widget.
QImage standardIcon(const QWidget& w, QStyle::StandardPixmap which)
{
    return w.style()->standardIcon(which, nullptr, &w).pixmap(32, 32).toImage();
}

// What the dialog shows while "Audiodateien auch von der Festplatte löschen" is ticked or not.
void expectState(const CDlgDeleteConfirm& dlg, bool deleteFiles)
{
    // This helper is called several times per test with both states, so the trace labels a failure
    // with the state that was expected.
    SCOPED_TRACE(deleteFiles ? "deleting files" : "keeping files");
    EXPECT_EQ(dlg.deleteFilesBox()->isChecked(), deleteFiles);
    // The expected text is built from the same count 3 and file name "Sammlung.rhof" that the
    // tests pass to the constructor. Only dialogs built with those two arguments pass this check.
    EXPECT_EQ(dlg.textLabel()->text(), qs(rh::tr(deleteFiles ? 348 : 331, 3, "Sammlung.rhof")));
    EXPECT_EQ(dlg.textLabel()->palette().color(QPalette::WindowText),
              deleteFiles ? QColor(250, 0, 0) : QColor(Qt::black));
    EXPECT_TRUE(dlg.textLabel()->font().bold());
    EXPECT_EQ(dlg.iconLabel()->pixmap().toImage(),
              standardIcon(dlg, deleteFiles ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxQuestion));
    // isVisible is true only for a shown dialog, so every caller must call show() first, or this
    // check fails for the ticked state.
    EXPECT_EQ(dlg.trashBox()->isVisible(), deleteFiles);
}

// The parameter is the quick-delete setting handed to the constructor. It decides both the first
// tick of the files box and which button is the default.
class DeleteConfirm : public ::testing::TestWithParam<bool> {};

TEST_P(DeleteConfirm, OpensByTheQuickDeleteSetting)
{
    const bool quick = GetParam();
    CDlgDeleteConfirm dlg(3, "Sammlung.rhof", quick);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Löschen");
    // With no close button, the dialog can only be left through its buttons or the keyboard.
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    expectState(dlg, quick);
    EXPECT_TRUE(dlg.trashBox()->isChecked());
    // The default follows the setting: "Ja" with quick delete, "Nein" without. Return therefore
    // answers with yes == quick.
    QPushButton* def = quick ? dlg.yesButton() : dlg.noButton();
    QPushButton* other = quick ? dlg.noButton() : dlg.yesButton();
    EXPECT_TRUE(def->isDefault());
    EXPECT_FALSE(other->isDefault());
    EXPECT_EQ(dlg.focusWidget(), def);
    // The texts fit: the dialog is as large as its layout wants.
    EXPECT_GE(dlg.textLabel()->width(), dlg.textLabel()->sizeHint().width());

    // Return answers with the default button.
    QTest::keyClick(&dlg, Qt::Key_Return);
    // Without quick delete, Return gives yes false and deleteFiles false. toTrash is still true,
    // because the trash box starts ticked in both cases.
    const rh::DeleteChoice c = dlg.choice();
    EXPECT_EQ(c.yes, quick);
    EXPECT_EQ(c.deleteFiles, quick);
    EXPECT_TRUE(c.toTrash);
}

// The generator names the two runs ".../Default" and ".../QuickDelete" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Dialogs, DeleteConfirm, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "QuickDelete" : "Default"; });

TEST(DeleteConfirmBoxes, TickingTheFilesBoxWarnsAndTicksTheTrashAgain)
{
    CDlgDeleteConfirm dlg(3, "Sammlung.rhof", false);
    dlg.show();
    QTest::mouseClick(dlg.deleteFilesBox(), Qt::LeftButton);
    expectState(dlg, true);
    QTest::mouseClick(dlg.trashBox(), Qt::LeftButton);
    EXPECT_FALSE(dlg.trashBox()->isChecked());
    QTest::mouseClick(dlg.deleteFilesBox(), Qt::LeftButton);
    expectState(dlg, false);
    // Ticking the files box again ticks the trash box again, even though it was unticked by hand
    // two clicks earlier.
    QTest::mouseClick(dlg.deleteFilesBox(), Qt::LeftButton);
    EXPECT_TRUE(dlg.trashBox()->isChecked());

    // The trash box was ticked again at the last click, so this click unticks it and toTrash comes
    // back false.
    QTest::mouseClick(dlg.trashBox(), Qt::LeftButton); // straight to the disk
    QTest::mouseClick(dlg.yesButton(), Qt::LeftButton);
    const rh::DeleteChoice c = dlg.choice();
    EXPECT_TRUE(c.yes);
    EXPECT_TRUE(c.deleteFiles);
    EXPECT_FALSE(c.toTrash);
}

TEST(DeleteConfirmBoxes, EscapeAnswersNo)
{
    CDlgDeleteConfirm dlg(1, "p.rhof", true);
    dlg.show();
    // Escape answers no, even though quick delete made "Ja" the default button.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.choice().yes);
}

TEST(SubProjects, ListsTheNamesSortedAndUntickedAndReturnsTheTickedOnYes)
{
    // Keeps any settings the dialog touches in a temporary file of this test's own.
    rhtest::ScopedSettings settings;
    const std::vector<std::string> names {"zeta.rhof", "b.rhof", "_x.rhof", "Alpha.rhof"};
    CDlgSubProjects dlg("Haupt.rhof", names, "/musik/projekte");
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Speichern von Teilprojekten");
    EXPECT_EQ(dlg.titleText()->text(), qs(rh::tr(424, "Haupt.rhof", 4, "/musik/projekte")));
    std::vector<std::string> shown;
    for (int i = 0; i < dlg.list()->count(); ++i) {
        shown.push_back(dlg.list()->item(i)->text().toStdString());
        EXPECT_EQ(dlg.list()->item(i)->checkState(), Qt::Unchecked);
    }
    // This order is not byte order, where "Alpha" ('A' is 0x41) would come before "_x" ('_' is
    // 0x5F). It matches a comparison of lowered letters, where '_' (0x5F) comes before 'a' (0x61).
    EXPECT_EQ(shown, (std::vector<std::string> {"_x.rhof", "Alpha.rhof", "b.rhof", "zeta.rhof"}));

    // Ticked from the keyboard: down to "b.rhof", space.
    dlg.list()->setFocus();
    dlg.list()->setCurrentRow(0);
    // Two steps down from row 0 land on row 2, "b.rhof", and Space toggles its tick. Row 3,
    // "zeta.rhof", is then ticked directly.
    QTest::keyClick(dlg.list(), Qt::Key_Down);
    QTest::keyClick(dlg.list(), Qt::Key_Down);
    QTest::keyClick(dlg.list(), Qt::Key_Space);
    dlg.list()->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dlg.tickedNames().empty()); // nothing before "Ja"
    dlg.accept();
    EXPECT_EQ(dlg.tickedNames(), (std::vector<std::string> {"b.rhof", "zeta.rhof"}));
}

TEST(SubProjects, NoReturnsNothing)
{
    rhtest::ScopedSettings settings;
    CDlgSubProjects dlg("Haupt.rhof", {"teil.rhof"}, "/m");
    dlg.show();
    dlg.list()->item(0)->setCheckState(Qt::Checked);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // The tick set before Escape is dropped: a rejected dialog returns no names.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(dlg.tickedNames().empty());
}

} // namespace
