// The buttons of the search dialog: "Vorbelegen", "C", "Rücksetzen".
#include "core/search/SearchDialogRules.h"

#include "core/catalogue/ListData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Criteria with every text and choice filled, so a test sees what a rule leaves alone.
rh::SearchCriteria filled()
{
    rh::SearchCriteria c;
    c.titel = "t";
    c.interpret = "i";
    c.coInterpret = "co";
    c.album = "a";
    c.albumzusatz = "az";
    c.kommentar = "k";
    c.suchbegriff = "s";
    c.dateiname = "d";
    c.jahrVon = "1980";
    c.jahrBis = "1990";
    c.genre = "Rock";
    c.tempo = "schnell";
    c.bewertung = "***";
    c.user1 = "u1";
    c.user2 = "u2";
    c.user3 = "u3";
    c.scope = rh::SearchScope::Marked;
    c.umdrehen = true;
    c.sortColumn = COL_JAHR;
    c.sortAscending = false;
    c.fileTypes.wma = false;
    return c;
}

CListData record()
{
    CListData r(R"(C:\Musik\Rock\lied.mp3)");
    r.setTitel("Titel R");
    r.setInterpret("Interpret R");
    r.setAlbum("Album R");
    r.setAlbumzusatz("Zusatz R");
    r.setKommentar("Kommentar R");
    r.setSuchbegriff("Suchbegriff R");
    return r;
}

// The default prefill switches copy titel and interpret, as the expectation shows. Here album is
// turned off and kommentar and verzeichnis are turned on, so five fields are changed and every
// other field keeps its value from filled().
TEST(SearchDialogPrefill, CopiesTheSwitchedOnFieldsOnly)
{
    rh::SearchCriteria c = filled();
    // An empty brace list gives the default switches, not all switches off; the lines below then
    // change three of them.
    c.prefill = {};
    c.prefill.album = false;
    c.prefill.kommentar = true;
    c.prefill.verzeichnis = true;
    rh::prefillCriteria(c, record());

    // Fields whose switch is off keep what filled() put there, so album stays "a" and albumzusatz
    // stays "az".
    rh::SearchCriteria expected = filled();
    expected.prefill = c.prefill;
    expected.titel = "Titel R";
    expected.interpret = "Interpret R";
    expected.kommentar = "Kommentar R";
    expected.dateiname = R"(C:\Musik\Rock\)"; // drive and folder, not the file name
    EXPECT_EQ(c, expected);
}

// Only the fourth and sixth of the seven switches are on. The checks show that these copy
// albumzusatz and suchbegriff, while titel and album stay empty.
TEST(SearchDialogPrefill, EveryOtherSwitch)
{
    rh::SearchCriteria c;
    c.prefill = {false, false, false, true, false, true, false};
    rh::prefillCriteria(c, record());
    EXPECT_EQ(c.albumzusatz, "Zusatz R");
    EXPECT_EQ(c.suchbegriff, "Suchbegriff R");
    EXPECT_EQ(c.titel, "");
    EXPECT_EQ(c.album, "");
}

// canPrefill needs at least one row and at least one switch on. Zero rows fail even with the
// default switches, and five rows fail with every switch off. A single switch such as verzeichnis
// is enough.
TEST(SearchDialogPrefill, NeedsRowsAndASwitch)
{
    rh::SearchPrefill none {false, false, false, false, false, false, false};
    rh::SearchPrefill onlyFolder = none;
    onlyFolder.verzeichnis = true;
    EXPECT_TRUE(rh::canPrefill(1, rh::SearchPrefill {}));
    EXPECT_TRUE(rh::canPrefill(3, onlyFolder));
    EXPECT_FALSE(rh::canPrefill(0, rh::SearchPrefill {}));
    EXPECT_FALSE(rh::canPrefill(5, none));
}

// The interpret text goes into all eight text fields and the or flag is set. Years, genre, tempo,
// bewertung, the user fields, scope and sort keep their values.
TEST(SearchDialogCopy, InterpretIntoEveryTextFieldWithOder)
{
    rh::SearchCriteria c = filled();
    c.interpret = "Queen";
    rh::copyInterpretToAll(c);

    rh::SearchCriteria expected = filled();
    // Pointers to the eight text fields let one loop set them all to the interpret text.
    for (std::string* f : {&expected.titel, &expected.interpret, &expected.coInterpret, &expected.album,
                           &expected.albumzusatz, &expected.kommentar, &expected.suchbegriff, &expected.dateiname})
        *f = "Queen";
    expected.oder = true;
    EXPECT_EQ(c, expected); // years and drop-downs stay
}

TEST(SearchDialogReset, ClearsTheCriteriaAndKeepsScopePrefillAndSort)
{
    rh::SearchCriteria c = filled();
    c.oder = true;
    c.prefill.kommentar = true;
    // A default file-type set with midi cleared stands for the stored types. Reset uses these
    // rather than filled()'s set, which had wma off.
    rh::SearchFileTypes stored;
    stored.midi = false;
    rh::resetCriteria(c, stored);

    // After reset, every text, the or flag and umdrehen are back at their defaults. Only the file
    // types, scope, prefill switches and sort column and direction carry over.
    rh::SearchCriteria expected;
    expected.fileTypes = stored;
    expected.scope = rh::SearchScope::Marked;
    expected.prefill = c.prefill;
    expected.sortColumn = COL_JAHR;
    expected.sortAscending = false;
    EXPECT_EQ(c, expected);
    // This is checked separately because expected.prefill was copied from c after the call, so the
    // equality above cannot show whether the switches survived.
    EXPECT_TRUE(c.prefill.kommentar);
}

TEST(SearchDialogTexts, HelpAndHistoryItems)
{
    // The help text must come with its placeholder already filled in, so no %s remains. Word
    // search must also be described on a line of its own.
    const std::string help = rh::searchHelpText();
    EXPECT_NE(help.find("[*LEER*] = leeren Eintrag suchen."), std::string::npos);
    EXPECT_EQ(help.find("%s"), std::string::npos);
    EXPECT_NE(help.find("\n<xxxx> = Wortsuche\n"), std::string::npos);
    EXPECT_EQ(rh::historyItemText(2), "Historie 2");
}

} // namespace
