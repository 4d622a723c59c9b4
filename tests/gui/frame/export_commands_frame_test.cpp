// The export, playlist and want-list commands of the main window, with their dialogs.
#include "gui/dialogs/exporting/DlgExportListe.h"
#include "gui/dialogs/exporting/DlgM3UListe.h"
#include "gui/dialogs/search/DlgSearchMitCSV.h"
#include "gui/widgets/NeuListCtrl.h"

#include "FrameWithRows.h"
#include "gui/dialogs/DialogTestSupport.h"

#include "core/base/CommandIds.h"
#include "core/catalogue/SettingsKeys.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

namespace {

// Gives the four rows repeated, case-varied and umlaut artists and titles, which the want-list
// search below tells apart.
class ExportFrameTest : public rhtest::FrameWithRows {
protected:
    ExportFrameTest()
    {
        const char* artists[] = {"Nordlicht", "nordlichter", "Ärzte", "Nordlicht"};
        const char* titles[] = {"Abendlied", "Abendrot (live)", "Abendlied", "Morgen"};
        for (int i = 0; i < 4; ++i) {
            frame.document().displayedAt(i)->setInterpret(artists[i]);
            frame.document().displayedAt(i)->setTitel(titles[i]);
        }
    }
};

TEST_F(ExportFrameTest, ExportFollowsTheColumnsAsTheListShowsThem)
{
    // Drag "Interpret" in front of "Titel".
    QHeaderView* header = list().horizontalHeader();
    // listColumnOf maps a column to its header section, but moveSection works on visual positions.
    // Both are converted, and Interpret is moved to Titel's place, in front of it.
    const int titleSection = list().columns().listColumnOf(COL_TITEL);
    const int artistSection = list().columns().listColumnOf(COL_INTERPRET);
    header->moveSection(header->visualIndex(artistSection), header->visualIndex(titleSection));

    const std::string csv = settings.dir().file("liste.csv");
    rhtest::whenModalOpens([&](QWidget* w) {
        auto* dialog = qobject_cast<CDlgExportListe*>(w);
        ASSERT_NE(dialog, nullptr);
        // The dialog's check list keeps its own column order whatever the header shows, so Titel
        // stays at item 1.
        EXPECT_EQ(dialog->columnList()->item(1)->text(), QStringLiteral("Titel")); // the check list keeps its order
        // Everything is unticked first, so that only Titel and Interpret are exported.
        dialog->tickAll(Qt::Unchecked);
        for (int i = 0; i < dialog->columnList()->count(); ++i) {
            QListWidgetItem* item = dialog->columnList()->item(i);
            if (item->text() == QStringLiteral("Titel") || item->text() == QStringLiteral("Interpret"))
                item->setCheckState(Qt::Checked);
        }
        dialog->fileEdit()->setText(QString::fromStdString(csv));
        dialog->accept();
    });
    frame.runCommand(rh::cmd::Export);
    // The CSV follows the header's visual order, so Interpret comes first. The header line is
    // unquoted, values are quoted, fields are split by semicolons and lines end with CRLF.
    EXPECT_EQ(rhtest::readFile(csv), "Interpret;Titel\r\n\"Nordlicht\";\"Abendlied\"\r\n\"nordlichter\";\"Abendrot (live)\"\r\n"
                                     "\"Ärzte\";\"Abendlied\"\r\n\"Nordlicht\";\"Morgen\"\r\n");
    // The setting stores the ticked columns in check-list order, joined by '|'.
    EXPECT_EQ(rh::settings().get(rh::key::kExportListeSpalten), "Titel|Interpret");
}

TEST_F(ExportFrameTest, PlaylistOfTheMarkedRows)
{
    // Rows 1 and 3 are selected. The playlist writes their paths in row order with CRLF, and the
    // file name is kept in the settings.
    list().setSelection({1, 3}, 1);
    const std::string m3u = settings.dir().file("liste.m3u");
    rhtest::whenModalOpens([&](QWidget* w) {
        auto* dialog = qobject_cast<CDlgM3UListe*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->nameEdit()->setText(QString::fromStdString(m3u));
        dialog->writeButton()->click();
    });
    frame.runCommand(rh::cmd::WriteM3u);
    EXPECT_EQ(rhtest::readFile(m3u), "/m/Zweite.wav\r\n/m/Vierte.wav\r\n");
    EXPECT_EQ(rh::settings().get(rh::key::kWriteM3UListeDateiname), m3u);
}

TEST_F(ExportFrameTest, WantListLinesFillTheFieldsAndSearchTheWholeProject)
{
    // Row 1 is taken off the display but stays in the project; the search must still find it.
    frame.document().removeDisplayedRow(1); // hidden rows are searched too
    frame.runCommand(rh::cmd::SearchWithCsv);
    CDlgSearchMitCSV* window = frame.searchWithCsvWindow();
    ASSERT_NE(window, nullptr);
    // The first line has spaces around its fields and the second holds only a number, giving two
    // entries. The first entry fills the fields trimmed and cut to five characters: "Nordl" and
    // "Abend".
    window->fileEdit()->setText(QString::fromStdString(settings.dir().write("w.csv", " 1; Nordlicht ;Abendlied\r\n2\r\n")));
    window->readFile();
    ASSERT_EQ(window->entryList()->topLevelItemCount(), 2);
    EXPECT_EQ(window->artistEdit()->text(), QStringLiteral("Nordl"));
    EXPECT_EQ(window->titleEdit()->text(), QStringLiteral("Abend"));
    // The search displays the matches from the whole project: row 0 and the hidden row 1, whose
    // lower-case "nordlichter" still matches "Nordl". Row 2 fails on the artist and row 3 on the
    // title.
    window->search();
    std::vector<std::string> found;
    for (const CListData* r : frame.document().displayedRows())
        found.emplace_back(r->titel());
    EXPECT_EQ(found, (std::vector<std::string> {"Abendlied", "Abendrot (live)"}));

    // Moving the slider to 7 lengthens the title prefix to "Abendli" and stores the length in the
    // settings.
    window->titleSlider()->setValue(7);
    EXPECT_EQ(window->titleEdit()->text(), QStringLiteral("Abendli"));
    window->autoSearchBox()->setChecked(true);
    // With auto-search on, choosing the entry without artist or title leaves four rows displayed.
    window->entryList()->setCurrentItem(window->entryList()->topLevelItem(1)); // no artist, no title
    EXPECT_EQ(frame.document().displayedCount(), 4);
    EXPECT_EQ(rh::settings().get(rh::key::kSearchCsvLenTitel), 7);
}

} // namespace
