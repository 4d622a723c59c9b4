// "Suchkriterien festlegen" driven as a user drives it: typing criteria, the year checks, the
// buttons "C", "Rücksetzen" and "Vorbelegen", the user-field rows, what is stored on OK and
// on cancel, and the search the document runs with the confirmed criteria.
#include "search_dialog_fixture.h"

#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/widgets/MyStaticTitel.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using rhtest::SearchDialogTest;

// Reads a key from the "Search" section of the settings; an empty optional means nothing is stored
// under that key.
std::optional<std::string> stored(const char* key)
{
    return rh::settings().find("Search", key);
}

// Message box texts come from the string table, so the expected text is built from the same id.
QString stringOf(int id)
{
    return QString::fromStdString(std::string(rh::loadString(id)));
}

// --- the search through the dialog

TEST_F(SearchDialogTest, OderWithOneCriterionLinksAsUnd)
{
    add("/m/1.mp3", "Love Song");
    add("/m/2.mp3", "Heart of Gold");
    add("/m/3.mp3", "Yesterday")->m_nJahr = 1965;
    open();
    // Each part separated by ";" is tried on its own and letter case is ignored. So "love" and
    // "heart" pick the first two records, and Yesterday matches neither.
    QTest::keyClicks(edit("Titel"), "love;heart");
    radio("ODER")->click();
    button("OK")->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(criteria.titel, "love;heart");
    EXPECT_TRUE(criteria.oder);

    ASSERT_FALSE(doc.search(criteria));
    EXPECT_EQ(rowTitles(), (std::vector<std::string> {"Love Song", "Heart of Gold"}));

    // With a second criterion ODER links with OR: the year brings the third record in.
    criteria.jahrVon = "1960";
    criteria.jahrBis = "1970";
    // Yesterday (1965) lies inside 1960–1970 and is added by the year alone. The two title matches
    // stay, because under ODER either criterion is enough.
    ASSERT_FALSE(doc.search(criteria));
    EXPECT_EQ(rowTitles(), (std::vector<std::string> {"Love Song", "Heart of Gold", "Yesterday"}));
}

struct YearCase {
    const char* von;
    const char* bis;
    int message;        // 0: accepted
    const char* focus;  // the field that gets the focus
};

class SearchDialogYears : public SearchDialogTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(SearchDialogYears, AreCheckedOnOk)
{
    const YearCase& c = GetParam();
    open();
    // keyClicks sends real key presses, so the fields' input filtering applies as it would for a
    // user.
    QTest::keyClicks(edit("JahrVon"), c.von);
    QTest::keyClicks(edit("JahrBis"), c.bis);
    QString seen;
    // An answer is armed only when a refusal is expected; in the accepted cases no message box may
    // appear.
    if (c.message != 0)
        rhtest::answerMessageBox(QStringLiteral("OK"), &seen);
    button("OK")->click();

    if (c.message == 0) {
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(criteria.jahrVon, c.von);
        EXPECT_EQ(criteria.jahrBis, c.bis);
        // An accepted OK adds exactly one entry to the history.
        EXPECT_EQ(history.size(), 1u);
        return;
    }
    EXPECT_EQ(seen, stringOf(c.message));
    // Refused: the dialog stays open with the focus on the field, nothing is taken.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->focusWidget(), edit(c.focus));
    // A refused OK leaves the caller's criteria at their defaults and the history empty, so the
    // check happens before anything is copied out.
    EXPECT_EQ(criteria, rh::SearchCriteria {});
    EXPECT_TRUE(history.empty());
}

// Message 308 appears for both three and five digits, with focus on the field that holds them. 309
// appears when the start year is after the end year and focuses the end field. Equal years and an
// open start year are accepted.
INSTANTIATE_TEST_SUITE_P(SearchDialog, SearchDialogYears,
                         ::testing::Values(YearCase {"199", "", 308, "JahrVon"},
                                           YearCase {"1990", "19901", 308, "JahrBis"},
                                           YearCase {"1990", "1980", 309, "JahrBis"},
                                           YearCase {"1990", "1990", 0, ""},
                                           YearCase {"", "1990", 0, ""}));

TEST_F(SearchDialogTest, YearFieldsTakeDigitsOnly)
{
    open();
    // Letters are dropped as they are typed, so "19a9x0" leaves "1990".
    QTest::keyClicks(edit("JahrVon"), "19a9x0");
    EXPECT_EQ(text("JahrVon"), "1990");
}

// --- the buttons

TEST_F(SearchDialogTest, CopyPutsInterpretIntoEveryTextFieldAndSelectsOder)
{
    open();
    QTest::keyClicks(edit("Titel"), "alt");
    QTest::keyClicks(edit("Interpret"), "Queen");
    QTest::keyClicks(edit("JahrVon"), "1975");
    // "C" copies the Interpret text into all eight text fields, overwriting "alt" in Titel. It
    // leaves the year fields alone and switches the link to ODER.
    button("C")->click();
    for (const char* name : {"Titel", "Interpret", "CoInterpret", "Album", "Albumzusatz", "Kommentar", "Suchbegriff",
                             "Dateiname"})
        EXPECT_EQ(text(name), "Queen") << name;
    EXPECT_EQ(text("JahrVon"), "1975");
    EXPECT_TRUE(radio("ODER")->isChecked());
}

TEST_F(SearchDialogTest, ResetClearsCriteriaAndKeepsScopePrefillAndSort)
{
    rh::settings().addChoiceEntry("CB_Genre", "Rock");
    rh::settings().set(rh::key::kSearchMp3, 0); // the stored file types come back
    add("/m/1.mp3");
    context.sortColumns = {{" ", -1}, {"Jahr", COL_JAHR}, {"Titel", COL_TITEL}};
    open();
    QTest::keyClicks(edit("Titel"), "a");
    QTest::keyClicks(edit("Dateiname"), "b");
    QTest::keyClicks(edit("JahrBis"), "2000");
    choose("Genre", QStringLiteral("Rock"));
    radio("ODER")->click();
    check("Umdrehen")->click();
    check("MP3")->setChecked(true);
    check("WAV")->setChecked(false);
    radio("AngezeigteZeilen")->click();
    check("MitKommentar")->setChecked(true);
    choose("Sortierspalte", QStringLiteral("Jahr"));
    check("Aufsteigend")->setChecked(false);

    // Reset empties the text fields, the genre choice, the link and Umdrehen, and puts the file
    // types back to the stored ones: MP3 off, WAV checked again. The scope, the prefill switch
    // MitKommentar, the sort column and the sort direction keep what was chosen.
    button("Ruecksetzen")->click();

    for (const char* name : {"Titel", "Dateiname", "JahrBis"})
        EXPECT_EQ(text(name), "") << name;
    EXPECT_EQ(combo("Genre")->currentIndex(), 0);
    EXPECT_TRUE(radio("UND")->isChecked());
    EXPECT_FALSE(check("Umdrehen")->isChecked());
    EXPECT_FALSE(check("MP3")->isChecked());
    EXPECT_TRUE(check("WAV")->isChecked());
    EXPECT_TRUE(radio("AngezeigteZeilen")->isChecked());
    EXPECT_TRUE(check("MitKommentar")->isChecked());
    EXPECT_EQ(combo("Sortierspalte")->currentText(), QStringLiteral("Jahr"));
    EXPECT_FALSE(check("Aufsteigend")->isChecked());
}

TEST_F(SearchDialogTest, PrefillNeedsRowsAndASwitch)
{
    open();
    // With no rows there is nothing to prefill from.
    EXPECT_FALSE(button("Vorbelegen")->isEnabled()); // an empty list

    CListData* first = add(R"(C:\Musik\Rock\lied.mp3)", "Lied");
    first->setInterpret("Band");
    first->setAlbum("Platte");
    first->setKommentar("schnell");
    // The context is read in open(), so the dialog is opened again after the record is set.
    context.prefillRecord = first;
    open();
    EXPECT_TRUE(button("Vorbelegen")->isEnabled());
    // These three switches start checked and are the only ones on: unticking them leaves no switch
    // on, and the button goes disabled.
    for (const char* name : {"MitTitel", "MitInterpret", "MitAlbum"})
        check(name)->click();
    EXPECT_FALSE(button("Vorbelegen")->isEnabled());
    // Turning two switches on enables the button again; only Interpret and the directory will be
    // copied.
    check("MitVerzeichnis")->click();
    check("MitInterpret")->click();
    EXPECT_TRUE(button("Vorbelegen")->isEnabled());

    QTest::keyClicks(edit("Titel"), "bleibt");
    QTest::keyClicks(edit("Album"), "auch");
    // Prefill fills only fields whose switch is on and keeps the typed text in the others.
    // Interpret gets "Band", Dateiname gets the folder part of the path up to and including the
    // last backslash, and Kommentar stays empty because its switch is off.
    button("Vorbelegen")->click();
    EXPECT_EQ(text("Titel"), "bleibt");
    EXPECT_EQ(text("Album"), "auch");
    EXPECT_EQ(text("Interpret"), "Band");
    EXPECT_EQ(text("Dateiname"), R"(C:\Musik\Rock\)");
    EXPECT_EQ(text("Kommentar"), "");
}

// --- opening

TEST_F(SearchDialogTest, OpensWithTheLastCriteriaAndTheStoredSwitches)
{
    // The stored switches win over the values in criteria. WMA is off although
    // criteria.fileTypes.wma is true, and the sort column shows Titel from SortNr although
    // criteria.sortColumn is COL_JAHR.
    rh::settings().addChoiceEntry("CB_Genre", "Rock");
    rh::settings().addChoiceEntry("CB_Genre", "Pop");
    rh::settings().set(rh::key::kSearchWma, 0);
    rh::settings().set(rh::key::kSearchMitSuchbegriff, 1);
    rh::settings().set(rh::key::kSearchSortNr, COL_TITEL);
    rh::settings().set(rh::key::kSearchSortRichtung, 0);
    context.sortColumns = {{" ", -1}, {"Jahr", COL_JAHR}, {"Titel", COL_TITEL}};
    context.projectPath = "/home/ich/Musik/alles.rhof";
    criteria.titel = "love";
    criteria.genre = "rock"; // letter case does not matter
    criteria.scope = rh::SearchScope::Marked;
    criteria.fileTypes.wma = true;
    criteria.sortColumn = COL_JAHR;
    add("/m/1.mp3");
    add("/m/2.mp3");
    // One selected row out of two gives the counts 2 and 1 in the scope labels below.
    list.selected = {1};
    open();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Suchkriterien festlegen"));
    EXPECT_EQ(text("Titel"), "love");
    EXPECT_EQ(combo("Genre")->currentText(), QStringLiteral("Rock"));
    EXPECT_EQ(combo("Genre")->itemText(0), QString()); // the empty entry first
    EXPECT_FALSE(check("WMA")->isChecked());
    EXPECT_TRUE(check("MitSuchbegriff")->isChecked());
    EXPECT_EQ(combo("Sortierspalte")->currentText(), QStringLiteral("Titel"));
    EXPECT_FALSE(check("Aufsteigend")->isChecked());
    // The Marked scope in criteria does not come back on opening; the project scope is the one
    // checked.
    EXPECT_TRUE(radio("NurProjekt")->isChecked());
    EXPECT_EQ(text("Projektpfad"), "/home/ich/Musik/alles.rhof");
    EXPECT_TRUE(edit("Projektpfad")->isReadOnly());
    EXPECT_EQ(radio("AngezeigteZeilen")->text(), QStringLiteral("In allen angezeigten Zeilen (Anzahl = 2)"));
    EXPECT_EQ(radio("MarkierteZeilen")->text(), QStringLiteral("In allen markierten Zeilen (Anzahl = 1)"));
    EXPECT_TRUE(radio("AngezeigteZeilen")->isEnabled());
    EXPECT_TRUE(radio("MarkierteZeilen")->isEnabled());
    // Only the current project is offered: the several-projects scope and its chooser button stay
    // disabled in this state.
    EXPECT_FALSE(radio("MehrereProjekte")->isEnabled());
    EXPECT_FALSE(button("AuswahlProjekte")->isEnabled());
}

TEST_F(SearchDialogTest, ScopesNeedRowsAndBeforeOpeningOnlyTheProject)
{
    open();
    // With no rows, both row scopes are disabled.
    EXPECT_FALSE(radio("AngezeigteZeilen")->isEnabled());
    EXPECT_FALSE(radio("MarkierteZeilen")->isEnabled());

    add("/m/1.mp3");
    open();
    EXPECT_TRUE(radio("AngezeigteZeilen")->isEnabled());
    EXPECT_FALSE(radio("MarkierteZeilen")->isEnabled()); // nothing selected

    list.selected = {0};
    // beforeOpen disables both row scopes even with a row and a selection, and OK then takes the
    // project scope.
    context.beforeOpen = true;
    open();
    EXPECT_FALSE(radio("AngezeigteZeilen")->isEnabled());
    EXPECT_FALSE(radio("MarkierteZeilen")->isEnabled());
    button("OK")->click();
    EXPECT_EQ(criteria.scope, rh::SearchScope::Project);
}

TEST_F(SearchDialogTest, UserFieldRowsFollowTheirSwitches)
{
    // Only user field 2 is switched on here; fields 1 and 3 are not set, and their rows are
    // hidden.
    rh::settings().set(rh::key::kUserUser2, 1);
    rh::settings().set(rh::key::kUserTextUser2, "Stimmung");
    // The stored 210 becomes the drop-down's width in pixels.
    rh::settings().set(rh::key::kUserCBUser2, 210);
    rh::settings().addChoiceEntry("CB_User2", "froh");
    rh::settings().addChoiceEntry("CB_User1", "alt");
    criteria.user1 = "alt"; // chosen while user field 1 was still switched on
    criteria.user2 = "froh";
    open();

    EXPECT_TRUE(combo("User1")->isHidden());
    EXPECT_TRUE(find<QLabel>("LabelUser1")->isHidden());
    EXPECT_TRUE(combo("User3")->isHidden());
    EXPECT_FALSE(combo("User2")->isHidden());
    EXPECT_EQ(find<QLabel>("LabelUser2")->text(), QStringLiteral("Stimmung"));
    EXPECT_EQ(combo("User2")->width(), 210);
    EXPECT_EQ(combo("User2")->currentText(), QStringLiteral("froh"));
    // The shown row sits where the first user row starts, and its list lines up with the others.
    EXPECT_EQ(combo("User2")->x(), combo("Genre")->x());
    // Being less than two Bewertung heights below it means no empty gap is left where the hidden
    // user field 1 would be.
    EXPECT_LT(combo("User2")->y() - combo("Bewertung")->y(), 2 * combo("Bewertung")->height());

    button("OK")->click();
    EXPECT_EQ(criteria.user1, ""); // a hidden row is no criterion
    EXPECT_EQ(criteria.user2, "froh");
}

// --- closing

TEST_F(SearchDialogTest, OkTakesTheCriteriaAndAddsThemToTheHistoryOnce)
{
    rh::settings().addChoiceEntry("CB_Tempo", "schnell");
    context.sortColumns = {{" ", -1}, {"Jahr", COL_JAHR}};
    open();
    QTest::keyClicks(edit("Interpret"), "Band");
    QTest::keyClicks(edit("CoInterpret"), "Gast");
    // choose asserts that the entry exists, so the tempo entry added above must be in the list.
    choose("Tempo", QStringLiteral("schnell"));
    check("Umdrehen")->click();
    // Clicking MIDI turns it off, so it starts checked. The expected criteria differ from the
    // defaults only in the six fields set below.
    check("MIDI")->click();
    choose("Sortierspalte", QStringLiteral("Jahr"));
    button("OK")->click();

    rh::SearchCriteria expected;
    expected.interpret = "Band";
    expected.coInterpret = "Gast";
    expected.tempo = "schnell";
    expected.umdrehen = true;
    expected.fileTypes.midi = false;
    expected.sortColumn = COL_JAHR;
    EXPECT_EQ(criteria, expected);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.entry(0), expected);
    // On OK the sort column and the file-type switches are written to the settings, with COL_JAHR
    // stored as "6".
    EXPECT_EQ(stored("SortNr"), std::optional<std::string>("6"));
    EXPECT_EQ(stored("MIDI"), std::optional<std::string>("0"));

    // Opening again with the same criteria and pressing OK adds no duplicate to the history.
    open();
    button("OK")->click();
    EXPECT_EQ(history.size(), 1u);
}

TEST_F(SearchDialogTest, CancelKeepsTheCriteriaButStoresTheSwitches)
{
    context.sortColumns = {{" ", -1}, {"Jahr", COL_JAHR}};
    criteria.titel = "vorher";
    open();
    QTest::keyClicks(edit("Titel"), " und mehr");
    check("MP3")->click();
    check("MitKommentar")->click();
    check("MitTitel")->click();
    choose("Sortierspalte", QStringLiteral("Jahr"));
    check("Aufsteigend")->click();
    // Cancel leaves the criteria and the history as they were, including the typed " und mehr" and
    // the MP3 change. It still writes the switches checked below to the settings.
    button("Abbrechen")->click();

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(criteria.titel, "vorher");
    EXPECT_TRUE(criteria.fileTypes.mp3);
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(stored("MP3"), std::optional<std::string>("0"));
    EXPECT_EQ(stored("MitKommentar"), std::optional<std::string>("1"));
    // MitTitel and SortRichtung are both stored as "0", so both started checked and one click
    // turned each off.
    EXPECT_EQ(stored("MitTitel"), std::optional<std::string>("0"));
    EXPECT_EQ(stored("SortNr"), std::optional<std::string>("6"));
    EXPECT_EQ(stored("SortRichtung"), std::optional<std::string>("0"));

    // ESC cancels the same way.
    open();
    check("WAV")->click();
    // Esc hides the dialog like "Abbrechen" and still stores the changed WAV switch.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("WAV"), std::optional<std::string>("0"));
}

// --- layout and keyboard

// Whether a control is wide (or, for the title panel, high) enough for its whole text.
bool textFits(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->width() >= label->sizeHint().width();
    // A push button's size hint adds the style's minimum width; the text itself is what counts.
    if (const auto* push = qobject_cast<const QPushButton*>(w))
        return push->width() >= push->fontMetrics().horizontalAdvance(push->text()) + 8;
    // The push-button case comes first: a push button is also a QAbstractButton and would
    // otherwise be measured by its size hint. Check boxes and radio buttons are measured by their
    // size hint.
    if (const auto* box = qobject_cast<const QAbstractButton*>(w))
        return box->width() >= box->sizeHint().width();
    // The title panel is measured by height: heightForWidth at its current width must not exceed
    // its height.
    if (const auto* title = qobject_cast<const CMyStaticTitel*>(w))
        return title->height() >= title->heightForWidth(title->width());
    // Any other kind of widget counts as fitting.
    return true;
}

// These three kinds are the controls the Tab test requires to be reachable.
bool isInputControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// The dialog at its fullest: user fields on, rows in the list, a project path.
class SearchDialogLayout : public SearchDialogTest {
protected:
    void SetUp() override
    {
        // All three user fields are on and the sort names are long, so the user rows are all
        // shown. 120 rows give a three-digit count in the scope labels, and two selected rows
        // enable the marked scope.
        for (const auto& k : {rh::key::kUserUser1, rh::key::kUserUser2, rh::key::kUserUser3})
            rh::settings().set(k, 1);
        rh::settings().set(rh::key::kUserTextUser1, "Stimmung");
        rh::settings().set(rh::key::kUserTextUser3, "Gelegenheit");
        context.sortColumns = {{" ", -1}, {"* (Kennzeichen)", 0}, {"Änderungsdatum (Datei)", COL_DATUM_DATEI}};
        context.projectPath = "/home/ich/Musik/Sammlung.rhof";
        for (int i = 0; i < 120; ++i)
            add("/m/" + std::to_string(i) + ".mp3");
        list.selected = {1, 2};
        open();
    }
};

TEST_F(SearchDialogLayout, EveryTextFits)
{
    // If RILLENHOF_SHOTS names a folder, a picture of the dialog is saved there as search.png;
    // otherwise nothing is written.
    if (const QByteArray dir = qgetenv("RILLENHOF_SHOTS"); !dir.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(dir));
        dialog->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/search.png"));
    }
    // Only widgets visible within the dialog are measured; a failure names the widget's class and
    // object name.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->isVisibleTo(dialog.get())) {
            EXPECT_TRUE(textFits(w)) << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

TEST_F(SearchDialogLayout, EveryControlIsReachedByTab)
{
    std::vector<QWidget*> chain;
    QWidget* w = edit("Titel");
    // Starting at Titel, the loop goes once round the circular focus chain and keeps, in chain
    // order, the controls Tab can land on.
    do {
        if (w->isEnabled() && w->isVisibleTo(dialog.get()) && (w->focusPolicy() & Qt::TabFocus))
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != edit("Titel"));
    // position returns the chain size for a control not in the chain, which makes the EXPECT_LT
    // below fail; at looks controls up by object name.
    const auto position = [&](const QWidget* x) { return std::find(chain.begin(), chain.end(), x) - chain.begin(); };
    const auto at = [&](const char* name) { return position(dialog->findChild<QWidget*>(name)); };
    const auto reachable = [&](const QWidget* x) {
        // The line edit inside a combo box is the combo box's own part.
        return isInputControl(x) && x->isEnabled() && x->isVisibleTo(dialog.get()) &&
               !x->parent()->inherits("QComboBox");
    };
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (reachable(control)) {
            EXPECT_LT(position(control), std::ssize(chain)) << control->objectName().toStdString();
        }
    }
    // Reading order: Interpret, then its "C", then CO-Interpret; the left column before the right.
    EXPECT_LT(at("Interpret"), at("C"));
    EXPECT_LT(at("C"), at("CoInterpret"));
    // The user rows follow Bewertung in the left column and come before the year fields.
    EXPECT_LT(at("Bewertung"), at("User1"));
    EXPECT_LT(at("User3"), at("JahrVon"));
    EXPECT_LT(at("JahrBis"), at("WAV"));
    // Vorbelegen comes before the scope radios, and the history button comes before OK.
    EXPECT_LT(at("Vorbelegen"), at("NurProjekt"));
    EXPECT_LT(at("Historie"), at("OK"));
}

} // namespace
