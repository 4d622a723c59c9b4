// The bulk-editing dialogs over a real list: group texts, search and replace, the tag text
// file, sort numbers, the spread-out order and the navigation window, each on its main path.
#include "gui/dialogs/editing/DlgGruppenTexte.h"
#include "gui/dialogs/editing/DlgNavigation.h"
#include "gui/dialogs/editing/DlgRandomSort.h"
#include "gui/dialogs/editing/DlgReadTag.h"
#include "gui/dialogs/editing/DlgSortiernummernverwaltung.h"
#include "gui/dialogs/editing/DlgSuchenErsetzen.h"
#include "gui/dialogs/editing/DlgTagsFromNames.h"
#include "gui/listview/MyListView.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/GruppenCombobox.h"
#include "gui/widgets/RowScopeBox.h"

#include "gui/GuiTestSupport.h"

#include "core/document/RillenhofDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using rh::GroupField;

// Answers every question with `answer` and keeps the texts.
class ScriptedMessages final : public rh::MessagePort {
public:
    // Every text is kept; only the yes/no kinds return `answer`, and all other kinds return Ok, so
    // a test steers a question by setting `answer` first.
    rh::Button message(rh::MessageKind kind, const std::string& text) override
    {
        texts.push_back(text);
        return kind == rh::MessageKind::YesNo || kind == rh::MessageKind::YesNoCancel ? answer : rh::Button::Ok;
    }
    std::vector<std::string> texts;
    rh::Button answer = rh::Button::Yes;
};

class EditingDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The view has to exist before setEnvironment, which is handed its pointer.
        view = std::make_unique<rh::CMyListView>(doc);
        doc.setEnvironment({nullptr, nullptr, nullptr, view.get(), nullptr, nullptr});
        // The artists are A, A, B, A, C, and "Sommer" alone has the year -1; the dialog tests
        // below rely on these repeats and differences.
        const struct {
            const char* titel;
            const char* interpret;
            int jahr;
        } rows[] = {{"Hard Rock", "A", 1999}, {"Ballade", "A", 1999}, {"Rocky Rock", "B", 2001},
                    {"Sommer", "A", -1},      {"Winter", "C", 1985}};
        for (const auto& row : rows) {
            auto r = std::make_unique<CListData>("/musik/" + std::string(row.titel) + ".mp3");
            r->setTitel(row.titel);
            r->setInterpret(row.interpret);
            r->m_nJahr = row.jahr;
            // Every record is displayed in the order it was appended, so display index 0 to 4
            // follows this table.
            doc.setDisplayed(doc.appendRecord(std::move(r)), true);
        }
        // The row count is set once, after all five records are displayed.
        view->setRowCount(doc.displayedCount());
        view->resize(900, 300);
        view->show();
    }

    // The change callback only counts calls, which lets a test check how often a dialog reports a
    // change.
    rh::EditingContext context()
    {
        return {doc, *view, messages, progress, [this] { ++changes; }};
    }
    // Old marks are cleared first, so select({}) leaves no row marked.
    void select(std::initializer_list<int> rows)
    {
        view->SetRowMarks(rh::MARK_NONE);
        for (int r : rows)
            view->SetRowMarks(rh::MARK_SINGLE, r);
    }
    // Titles come in display order, so the checks see both the contents and the order after a
    // sort.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (CListData* r : doc.displayedRows())
            t.emplace_back(r->titel());
        return t;
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    rhtest::ScopedSettings settingsFile;
    rh::CRillenhofDoc doc;
    // Members are destroyed in reverse order, so the view goes before the document it was built
    // on.
    std::unique_ptr<rh::CMyListView> view;
    ScriptedMessages messages;
    rh::NullProgress progress;
    int changes = 0;
};

TEST_F(EditingDialogs, GroupTextsShowTheMarkedRowsAndWriteTheBoxes)
{
    // Rows 0, 1 and 3 share the artist "A" but not the year (1999, 1999, -1), so the artist box
    // starts with "A" and the year box with the keep text.
    std::vector<CListData*> rows {doc.displayedAt(0), doc.displayedAt(1), doc.displayedAt(3)};
    CDlgGruppenTexte dlg(rows, progress, messages);
    EXPECT_EQ(dlg.windowTitle(), "Gruppentexte für alle 3 markierten Einträge");
    EXPECT_EQ(dlg.box(GroupField::Interpret)->currentText(), "A");
    EXPECT_EQ(dlg.box(GroupField::Jahr)->currentText(), "< beibehalten >");
    EXPECT_EQ(dlg.box(GroupField::Kommentar)->currentText(), "");
    dlg.show();

    // A year that does not parse is refused before anything is written: one message is shown and
    // the result stays 0, so the same dialog can be accepted again below.
    dlg.box(GroupField::Jahr)->setEditText("19x9");
    dlg.accept();
    EXPECT_EQ(dlg.result(), 0) << "a year that is no number is refused";
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(doc.displayedAt(0)->m_nJahr, 1999);

    // An empty year box means "leave the year", and with the append button checked the title text
    // is added after each title with a space, so "Hard Rock" becomes "Hard Rock (Live)".
    dlg.box(GroupField::Jahr)->setEditText("");
    dlg.box(GroupField::Titel)->lineEdit()->clear();
    QTest::keyClicks(dlg.box(GroupField::Titel)->lineEdit(), "(Live)");
    dlg.appendButton()->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.changedRows(), 3);
    // Only the three rows given to the dialog change; rows 2 and 4 keep their titles.
    EXPECT_EQ(titles(), (std::vector<std::string> {"Hard Rock (Live)", "Ballade (Live)", "Rocky Rock", "Sommer (Live)", "Winter"}));
    EXPECT_EQ(doc.displayedAt(0)->m_nJahr, 1999); // the emptied year box kept the years
}

TEST_F(EditingDialogs, SearchAndReplaceFindsSelectsAndReplacesInAllRows)
{
    rh::ReplaceOptions options;
    CDlgSuchenErsetzen dlg(context(), options);
    dlg.show();
    // The lower-case "rock" still matches "Rock", and with whole words on, "Rocky" alone would not
    // match.
    QTest::keyClicks(dlg.searchEdit(), "rock");
    dlg.wholeWordsBox()->setChecked(true);
    dlg.fieldBox(rh::ReplaceField::Titel)->setChecked(true);
    // The first hit is selected in the view, and that enables the replace button.
    dlg.find();
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {0}));
    EXPECT_TRUE(dlg.replaceButton()->isEnabled());
    dlg.findNext();
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {2})); // "Rocky Rock": the second word counts
    dlg.findNext();
    // Past the last hit the selection is cleared and the not-found message is shown.
    EXPECT_TRUE(view->selectedRows().empty());
    EXPECT_EQ(messages.texts.back(), "Kein Eintrag gefunden");

    QTest::keyClicks(dlg.replaceEdit(), "Pop");
    // The replace is whole-word as well, so "Rocky Rock" becomes "Rocky Pop" and not "Popy Pop",
    // and the count message reports 2 rows.
    dlg.replaceInAllRows();
    EXPECT_EQ(messages.texts.back(), "Anzahl der modifizierten Zeilen = 2");
    EXPECT_EQ(titles(), (std::vector<std::string> {"Hard Pop", "Ballade", "Rocky Pop", "Sommer", "Winter"}));
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(options.search, "rock"); // kept for the next opening
}

TEST_F(EditingDialogs, TagFileFillsTheMarkedRowsAfterTheQuestion)
{
    const std::string file = settingsFile.dir().file("titel.txt");
    // The preview drops the leading "1. " and the " (live)" part, so only "Eins" and "Zwei" are
    // written.
    std::ofstream(file) << "1. Eins (live)\n2. Zwei\n";
    // Three rows are marked for two lines, which triggers the size question on accept.
    select({1, 3, 4});
    CDlgReadTag dlg(context());
    dlg.show();
    // With rows marked, the scope starts on the marked rows only.
    EXPECT_TRUE(dlg.scopeBox()->markedRowsOnly());
    dlg.fileEdit()->setText(QString::fromStdString(file));
    ASSERT_TRUE(dlg.showContent());
    EXPECT_EQ(dlg.preview()->toPlainText(), "Eins\nZwei\n");

    // Answering No to the question writes nothing, and row 1 keeps "Ballade".
    messages.answer = rh::Button::No;
    dlg.accept();
    EXPECT_NE(messages.texts.back().find("ist größer als die Anzahl der Zeilen"), std::string::npos);
    EXPECT_EQ(titles()[1], "Ballade");
    // Answering Yes writes the two lines to the first two marked rows in order (1, then 3), and
    // the third marked row, "Winter", stays as it was.
    messages.answer = rh::Button::Yes;
    dlg.accept();
    EXPECT_EQ(dlg.writtenRows(), 2);
    EXPECT_EQ(titles(), (std::vector<std::string> {"Hard Rock", "Eins", "Rocky Rock", "Zwei", "Winter"}));
}

TEST_F(EditingDialogs, SortNumbersNumberAndSort)
{
    // Only the marked rows are numbered: 100, then 100 - 10 = 90, while the unmarked row 0 keeps
    // its -1.
    select({1, 3});
    CDlgSortiernummernverwaltung dlg(context());
    dlg.show();
    dlg.firstEdit()->setText("100");
    dlg.stepEdit()->setText("-10");
    ASSERT_TRUE(dlg.number());
    EXPECT_EQ(doc.displayedAt(1)->m_nSortNr, 100);
    EXPECT_EQ(doc.displayedAt(3)->m_nSortNr, 90);
    EXPECT_EQ(doc.displayedAt(0)->m_nSortNr, -1);

    dlg.scopeBox()->allRowsButton()->setChecked(true);
    // Over all five rows, starting at 2147483647 with step 1, the second number would pass the int
    // range, so the whole run is refused and row 0 still shows -1 (nothing partly written).
    dlg.firstEdit()->setText("2147483647");
    dlg.stepEdit()->setText("1");
    EXPECT_FALSE(dlg.number()); // past the range: refused, nothing changed
    EXPECT_EQ(doc.displayedAt(0)->m_nSortNr, -1);

    // Over all rows this gives 50, 40, 30, 20, 10, and sorting by these numbers in ascending order
    // reverses the list.
    dlg.firstEdit()->setText("50");
    dlg.stepEdit()->setText("-10");
    dlg.sortBox()->setChecked(true);
    ASSERT_TRUE(dlg.number());
    EXPECT_EQ(titles(), (std::vector<std::string> {"Winter", "Sommer", "Rocky Rock", "Ballade", "Hard Rock"}));
}

TEST_F(EditingDialogs, RandomSortSpreadsTheRowsAndTheSelectionFollows)
{
    select({1});
    // The key order is Interpret first, then Titel.
    std::vector<rh::ColumnChoice> columns {{"Interpret", COL_INTERPRET}, {"Titel", COL_TITEL}};
    CDlgRandomSort dlg(context(), columns);
    dlg.show();
    dlg.arrange();
    // A, A, B, A, C: A three times first, then alternately from the ends.
    EXPECT_EQ(titles(), (std::vector<std::string> {"Hard Rock", "Winter", "Ballade", "Rocky Rock", "Sommer"}));
    // The result has the artists A, C, A, B, A, so no two neighbours share an artist, and every
    // title is distinct anyway.
    EXPECT_EQ(dlg.report()->toPlainText(), "0 Konflikt(e) in Spalte 'Interpret'\n0 Konflikt(e) in Spalte 'Titel'\n");
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {2})); // "Ballade" moved, and its selection with it
    // The chosen key order is written to the settings, one number per key, each followed by ";".
    EXPECT_EQ(rh::settings().getString("RandomSort", "RandomSortNr", ""), "2;1;");

    dlg.keyList()->setCurrentRow(1);
    dlg.moveDown(); // the last goes first
    EXPECT_EQ(dlg.keyList()->item(0)->text(), "Titel");
}

TEST_F(EditingDialogs, NavigationMarksStepsAndChangesTheProject)
{
    // Rows 1 and 4 are marked, so "set" is the preselected action, and running it gives both rows
    // the navigation mark and shows the count 2.
    select({1, 4});
    CDlgNavigation dlg(context());
    dlg.show();
    EXPECT_TRUE(dlg.actionButton(CDlgNavigation::SetMarked)->isChecked());
    dlg.execute();
    EXPECT_EQ(dlg.countEdit()->text(), "2");
    EXPECT_TRUE(doc.isModified()); // the marks are stored in the project

    // "First" goes to the first row with a navigation mark, and F7 then steps to the next one.
    dlg.go(rh::NavigationStep::First);
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {1}));
    QApplication::setActiveWindow(&dlg);
    QTest::keyClick(dlg.windowHandle(), Qt::Key_F7); // through the window: the way a shortcut comes
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {4}));
    // Past the last marked row the step keeps the current selection and only writes the status
    // line.
    dlg.go(rh::NavigationStep::Next);
    EXPECT_EQ(dlg.statusLine()->text(), "Es gibt keine weiteren Zeilen mit Navigationskennzeichen");
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {4}));

    // With no row marked, "set" has nothing to act on and is disabled, but the stored navigation
    // marks still let "select" reselect rows 1 and 4.
    view->SetRowMarks(rh::MARK_NONE);
    EXPECT_FALSE(dlg.actionButton(CDlgNavigation::SetMarked)->isEnabled());
    dlg.actionButton(CDlgNavigation::SelectMarked)->setChecked(true);
    dlg.execute();
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {1, 4}));
}

} // namespace

// "Tags aus Dateinamen": the typed pattern shows every row of the scope with its values and the
// rows that do not fit; OK fills only the fields the pattern names, only in fitting rows.
TEST_F(EditingDialogs, TagsFromNamesPreviewAndApply)
{
    CDlgTagsFromNames dlg(context());
    dlg.show();
    EXPECT_FALSE(dlg.scopeBox()->markedRowsOnly()); // nothing selected: every displayed row
    dlg.patternBox()->lineEdit()->clear();
    // The file names are the titles, so "%artist% Rock" fits only "Hard Rock" and "Rocky Rock",
    // giving the artists "Hard" and "Rocky".
    QTest::keyClicks(dlg.patternBox()->lineEdit(), "%artist% Rock");
    // The preview has one line per row in scope, with the status in column 0, the title in column
    // 1 and the artist in column 2, and fields the pattern does not name show the keep text.
    ASSERT_EQ(dlg.preview()->rowCount(), 5);
    EXPECT_EQ(dlg.preview()->item(0, 2)->text(), "Hard");         // Interpret
    EXPECT_EQ(dlg.preview()->item(0, 1)->text(), "< beibehalten >"); // Titel
    EXPECT_TRUE(dlg.preview()->item(1, 0)->text().startsWith("passt nicht: "));
    EXPECT_EQ(dlg.statusLabel()->text(), "3 von 5 Zeilen passen nicht zum Muster; sie bleiben unverändert.");

    // Accept writes only the artist of the two fitting rows, and the change callback runs once for
    // the whole apply, not once per row.
    dlg.accept();
    EXPECT_EQ(titles(), (std::vector<std::string> {"Hard Rock", "Ballade", "Rocky Rock", "Sommer", "Winter"}));
    EXPECT_EQ(doc.displayedAt(0)->interpret(), "Hard");
    EXPECT_EQ(doc.displayedAt(2)->interpret(), "Rocky");
    EXPECT_EQ(doc.displayedAt(1)->interpret(), "A");
    EXPECT_EQ(changes, 1);
}
