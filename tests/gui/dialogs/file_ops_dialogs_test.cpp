// "Tag - Dateiname", "Kopieren" and "Kopieren / Verschieben von Audiodateien", driven offscreen.
#include "gui/dialogs/fileops/DlgKopieren.h"
#include "gui/dialogs/fileops/DlgKopierenEx.h"
#include "gui/dialogs/fileops/DlgTagToDateiname.h"
#include "gui/widgets/RowScopeBox.h"

#include "DialogTestSupport.h"
#include "FileOpsDialogFixtures.h"
#include "gui/GuiTestSupport.h"
#include "support/RecordRows.h"

#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/catalogue/SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using rhtest::qs;
using rhtest::readFile;

namespace {

using rhtest::FakeErrorList;
using rhtest::Rows;

} // namespace

TEST(TagToDateinameDialog, PatternsPreviewAndRenaming)
{
    const rhtest::ScopedSettings settings;
    rh::settings().addChoiceEntry("Tag_Dateiname", "%title%");
    rh::settings().addChoiceEntry("Tag_Dateiname", "%artist% - %title%");
    rhtest::TempDir dir;
    Rows rows;
    // Four files f1 to f4 hold "1" to "4", all by artist "A", with the titles T1, T2, T0, T1 (i %
    // 3), so rows 1 and 4 would get the same name.
    for (int i = 1; i <= 4; ++i)
        rows.add(dir.write("f" + std::to_string(i) + ".mp3", std::to_string(i)), "A", "T" + std::to_string(i % 3));
    FakeErrorList errors;
    // With rows(0) the marked-rows choice is disabled, while rows(2) in the next test preselects
    // it.
    CDlgTagToDateiname dlg(rows.rows(0), errors);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Tag - Dateiname");
    EXPECT_FALSE(dlg.scopeBox()->markedRowsButton()->isEnabled());
    // The all-rows text is string 319 filled with the row count, 4.
    EXPECT_EQ(dlg.scopeBox()->allRowsButton()->text(), qs(rh::tr(319, 4)));
    // The alphabetically first pattern is chosen and previewed for the first three rows.
    ASSERT_EQ(dlg.patternBox()->count(), 2);
    EXPECT_EQ(dlg.patternBox()->currentText(), "%artist% - %title%");
    // The preview covers only the first three rows, joined by newlines with no newline at the end.
    EXPECT_EQ(dlg.preview()->toPlainText(), "A - T1\nA - T2\nA - T0");

    // The cursor is put at position 0, so the placeholder is inserted before "x", and the rows
    // have no year, which previews as -1.
    dlg.patternBox()->setEditText("x");
    dlg.patternBox()->lineEdit()->setCursorPosition(0);
    QTest::mouseClick(dlg.placeholderButton(4), Qt::LeftButton); // "&Jahr"
    EXPECT_EQ(dlg.patternBox()->currentText(), "%year%x");
    EXPECT_EQ(dlg.preview()->toPlainText(), "-1x\n-1x\n-1x");

    // Adding puts the current text in the box as the third entry and writes it to the
    // "Tag_Dateiname" section as well.
    QTest::mouseClick(dlg.addButton(), Qt::LeftButton);
    ASSERT_EQ(dlg.patternBox()->count(), 3);
    EXPECT_EQ(dlg.patternBox()->itemText(2), "%year%x");
    EXPECT_EQ(rh::settings().readSection("Tag_Dateiname").values.size(), 3u);
    dlg.patternBox()->setCurrentIndex(0);
    // Removing index 0 takes out "%artist% - %title%" in the box and in the settings.
    QTest::mouseClick(dlg.removeButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.patternBox()->currentIndex(), -1); // after the first entry nothing is selected
    EXPECT_EQ(rh::settings().readSection("Tag_Dateiname").values,
              (std::vector<std::string> {"%title%", "%year%x"}));

    // T1 and T1 (rows 1 and 4) clash: the first is renamed, the second listed.
    dlg.patternBox()->setEditText("%title%");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.renamedAny());
    // T1.mp3 holds "1", so it is the renamed f1, and f4.mp3 still holds "4" because it kept its
    // name.
    EXPECT_EQ(readFile(dir.file("T1.mp3")), "1");
    EXPECT_EQ(readFile(dir.file("f4.mp3")), "4");
    EXPECT_EQ(errors.title, std::string(rh::loadString(337)));
    EXPECT_EQ(errors.paths, std::vector<std::string> {dir.file("f4.mp3")});
}

TEST(KopierenDialog, CopiesFlatWithNumbersAndLogs)
{
    const rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    Rows rows;
    // Two files share the name s.mp3 in different folders, so a flat copy without numbers would
    // clash.
    rows.add(dir.write("a/s.mp3", "a"), "", "");
    rows.add(dir.write("b/s.mp3", "b"), "", "");
    rows.add(dir.write("c/t.mp3", "c"), "", "");
    FakeErrorList errors;
    // rows(2) gives two marked rows, and the marked scope is preselected, so t.mp3 (the third) is
    // not copied.
    CDlgKopieren dlg(rows.rows(2), errors);
    dlg.show();
    EXPECT_TRUE(dlg.scopeBox()->markedRowsButton()->isChecked());
    EXPECT_TRUE(dlg.keepFoldersButton()->isChecked());
    EXPECT_FALSE(dlg.startNumberEdit()->isEnabled());
    dlg.numberBox()->click();
    EXPECT_TRUE(dlg.startNumberEdit()->isEnabled());
    EXPECT_TRUE(dlg.digitsBox()->isEnabled());
    // The digit count is capped at 8.
    dlg.digitsBox()->setValue(12);
    EXPECT_EQ(dlg.digitsBox()->value(), 8);
    dlg.digitsBox()->setValue(2);
    // Start 9 with 2 digits gives the prefixes "09_" and "10_", one per copied file in row order.
    dlg.startNumberEdit()->setText("9");
    dlg.flatButton()->click();
    // The trailing "/  " is trimmed: the stored target folder is the plain "ziel" path.
    dlg.targetEdit()->setText(qs(dir.file("ziel") + "/  "));
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);

    EXPECT_TRUE(dlg.isVisible()); // stays open with its log
    EXPECT_EQ(readFile(dir.file("ziel/09_s.mp3")), "a");
    EXPECT_EQ(readFile(dir.file("ziel/10_s.mp3")), "b");
    EXPECT_FALSE(fs::exists(dir.file("ziel/11_t.mp3")));
    // The log holds only string 436, and no path reaches the error list.
    EXPECT_EQ(dlg.log()->toPlainText(), qs(rh::loadString(436)));
    EXPECT_TRUE(errors.paths.empty());
    EXPECT_EQ(rh::settings().getString("Kopieren", "ZielVerz", ""), dir.file("ziel"));
    // The flat layout is stored as Struktur 1.
    EXPECT_EQ(rh::settings().getInt("Kopieren", "Struktur", 0), 1);
    EXPECT_EQ(rh::settings().getInt("Kopieren", "LfdNummerStellen", 0), 2);
}

TEST(KopierenExDialog, OptionsChoosersAndRuns)
{
    const rhtest::ScopedSettings settings;
    // The preset layout index is read back on opening: the layout box starts on the entry with
    // data 2.
    rh::settings().writeInt("KopierenEx", "ZielVerzIndex", 2);
    rhtest::TempDir dir;
    Rows rows;
    // Both files are by "Anna" with the title "T", but the albums (X, Y) and years (2001, unset)
    // differ, so the year box shows the keep text.
    CListData* first = rows.add(dir.write("q/1.mp3", "1"), "Anna", "T", "X", 2001);
    rows.add(dir.write("q/2.mp3", "2"), "Anna", "T", "Y", -1);
    std::vector<CListData*> moved;
    // The first callable supplies the rows whenever the dialog asks, and the second receives the
    // records that were moved.
    auto dlg = std::make_unique<CDlgKopierenEx>([&rows] { return rows.rows(2); },
                                                [&moved](const std::vector<CListData*>& m) { moved = m; });
    dlg->show();
    const QString keep = qs(rh::loadString(408));

    EXPECT_EQ(dlg->layoutBox()->currentData().toInt(), 2);
    EXPECT_EQ(dlg->artistBox()->currentText(), "Anna");
    EXPECT_EQ(dlg->albumBox()->currentText(), "Songs"); // the album default of this layout
    EXPECT_EQ(dlg->yearBox()->currentText(), keep);
    EXPECT_EQ(dlg->albumBox()->itemText(0), keep);
    EXPECT_EQ(dlg->albumBox()->count(), 4); // keep, Songs, X, Y

    // The trash option is only available once deleting is ticked, and the run button text follows
    // the options: 446 to copy, 444 to move, and 445 wrapped around 444 in trial mode.
    EXPECT_FALSE(dlg->trashBox()->isEnabled());
    EXPECT_EQ(dlg->runButton()->text(), qs(rh::loadString(446)));
    dlg->deleteBox()->click();
    EXPECT_TRUE(dlg->trashBox()->isEnabled());
    EXPECT_TRUE(dlg->trashBox()->isChecked());
    EXPECT_EQ(dlg->runButton()->text(), qs(rh::loadString(444)));
    dlg->trialBox()->click();
    EXPECT_EQ(dlg->runButton()->text(), qs(rh::tr(445, std::string(rh::loadString(444)))));

    dlg->rootEdit()->setText(qs(dir.file("root")));
    // With the album kept, each file goes to a folder named after its own album (X or Y).
    dlg->albumBox()->setEditText(keep);
    // The trial run only logs, ending with string 447: no folder is created and no moved rows are
    // reported.
    dlg->run();
    EXPECT_TRUE(dlg->log()->toPlainText().endsWith(qs(rh::loadString(447))));
    EXPECT_FALSE(fs::exists(dir.file("root")));
    EXPECT_TRUE(moved.empty());

    dlg->trialBox()->click();
    dlg->trashBox()->click(); // delete at once
    // This time the files really move, each record's file name follows its file, both records
    // reach the callback, and the close button takes string 451.
    dlg->run();
    EXPECT_TRUE(dlg->log()->toPlainText().endsWith(qs(rh::loadString(442)))) << dlg->log()->toPlainText().toStdString();
    EXPECT_EQ(readFile(dir.file("root/Anna/X/1.mp3")), "1");
    EXPECT_EQ(readFile(dir.file("root/Anna/Y/2.mp3")), "2");
    EXPECT_EQ(first->dateiname(), dir.file("root/Anna/X/1.mp3"));
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(dlg->closeButton()->text(), qs(rh::loadString(451)));

    // With the first layout chosen, destroying the dialog stores 3 as the layout index, together
    // with the delete option and the root folder.
    dlg->layoutBox()->setCurrentIndex(0);
    dlg.reset(); // the settings are written as the window goes
    EXPECT_EQ(rh::settings().getInt("KopierenEx", "ZielVerzIndex", 0), 3);
    EXPECT_EQ(rh::settings().getInt("KopierenEx", "Delete", 0), 1);
    EXPECT_EQ(rh::settings().getString("KopierenEx", "Root", ""), dir.file("root"));
}

// The window is modeless: rows marked after the boxes were filled must not go to the folder of
// the artist the boxes still show. Return never starts a run.
TEST(KopierenExDialog, RowsMarkedAfterTheRefreshAreNotMovedIntoTheShownArtist)
{
    const rhtest::ScopedSettings settings;
    // In layout 1 the album folder is "<year> <album>" below the artist, as the final path shows.
    rh::settings().writeInt("KopierenEx", "ZielVerzIndex", 1);
    rhtest::TempDir dir;
    Rows rows;
    rows.add(dir.write("q/1.mp3", "1"), "Schlagerfreunde Süd", "T", "Heimat", 1976);
    rows.add(dir.write("q/2.mp3", "2"), "Motörhead", "T", "Ace of Spades", 1980);
    std::vector<CListData*> marked {rows.rows(2).displayed[0]};
    // The row source reads `marked` by reference at each call, so the change below is seen at the
    // next run, and no moved callback is given.
    CDlgKopierenEx dlg([&] { rh::FileOpsRows r = rows.rows(2); r.selected = marked; return r; }, {});
    dlg.show();
    EXPECT_EQ(dlg.artistBox()->currentText(), "Schlagerfreunde Süd");
    dlg.rootEdit()->setText(qs(dir.file("root")));
    dlg.deleteBox()->click();
    dlg.trashBox()->click();

    // Return in the root edit neither runs nor closes the window.
    QTest::keyClick(dlg.rootEdit(), Qt::Key_Return);
    EXPECT_TRUE(fs::exists(dir.file("q/1.mp3"))); // Return did not move anything
    EXPECT_TRUE(dlg.isVisible());

    marked = {rows.rows(2).displayed[1]}; // the user marks another row in the list
    QString seen;
    rhtest::answerMessageBox("OK", &seen);
    // The run first refills the boxes from the rows now marked, sees they no longer match what was
    // shown, and answers with a message instead of moving.
    dlg.run();
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(fs::exists(dir.file("root"))); // refused, nothing moved
    EXPECT_EQ(dlg.artistBox()->currentText(), "Motörhead"); // filled from the rows now marked
    EXPECT_EQ(dlg.yearBox()->currentText(), "1980");

    dlg.run(); // looked at: now it goes
    // The second run uses the refilled boxes, so the file lands under the artist and year of the
    // row now marked.
    EXPECT_EQ(readFile(dir.file("root/Motörhead/1980 Ace of Spades/2.mp3")), "2");
    EXPECT_FALSE(fs::exists(dir.file("root/Schlagerfreunde Süd")));
}
