// group, replace, find, import-column, renumber, shuffle and marks, run as a separate program
// on a scanned project and on projects made here; what they leave is read back with `list`.
#include "cli/CliProjectFile.h"
#include "support/AudioFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using rhtest::runCli;
using V = std::vector<std::string>;

// One row for the project helper; a year of -1 is a missing year, which `list` shows as an empty
// cell.
struct Row {
    const char* titel;
    const char* interpret;
    int jahr;
};

class EditingCommands : public ::testing::Test {
protected:
    // A project of these rows; the rows whose index is in `marked` are stored as marked.
    std::string project(const std::vector<Row>& rows, const std::set<size_t>& marked = {})
    {
        // Each row's file is /musik/<titel>.mp3, and m_count numbers the project files p0, p1 and
        // so on, so several projects in one test never overwrite each other.
        std::vector<CListData> records;
        for (const Row& row : rows) {
            CListData& r = records.emplace_back("/musik/" + std::string(row.titel) + ".mp3");
            r.setTitel(row.titel);
            r.setInterpret(row.interpret);
            r.m_nJahr = row.jahr;
        }
        const std::string path = m_dir.file("p" + std::to_string(m_count++) + ".rhof");
        rhtest::writeProjectFile(path, records, marked);
        return path;
    }
    // The project's rows as "Titel|Interpret|Jahr" (or the given columns), in stored order.
    static V rows(const std::string& path, const std::string& columns = "1,2,6")
    {
        // The tabs between columns become '|' so a whole row compares as one string.
        V lines = rhtest::listedColumn(path, columns);
        for (std::string& line : lines)
            std::replace(line.begin(), line.end(), '\t', '|');
        return lines;
    }
    // Runs a command that must succeed and returns what it printed.
    static std::string ok(const V& args)
    {
        const auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    // Runs a command that must be refused, leaving the project byte for byte; returns stderr.
    static std::string refused(const V& args, const std::string& path)
    {
        // The bytes are read before the run so the comparison afterwards shows a refused command
        // wrote nothing.
        const std::string before = rhtest::readFile(path);
        const auto r = runCli(args);
        // A refusal must exit with exactly 1; stdout goes into the failure message because stderr
        // is what the caller gets back.
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_EQ(rhtest::readFile(path), before);
        return r.err;
    }

    // Artists A, A, B, A, C, B and years 1999, 1999, 2001, missing, 1985, 1985; the expected
    // values in the tests below are derived from these.
    const std::vector<Row> m_music = {{"Hard Rock", "A", 1999}, {"Ballade", "A", 1999}, {"Rocky Rock", "B", 2001},
                                      {"Sommer", "A", -1},      {"Winter", "C", 1985},  {"Herbst", "B", 1985}};
    rhtest::TempDir m_dir;
    int m_count = 0;
};

TEST_F(EditingCommands, ScannedProjectRoundTrip)
{
    rhtest::TempDir music;
    // Three tagged files: two by Band on album Alt from 1999 and one by Solo on album Anders from
    // 2005.
    rhtest::makeMp3(music, "a.mp3", {"--tt", "Eins", "--ta", "Band", "--tl", "Alt", "--ty", "1999", "--tg", "Pop"}, 1.0);
    rhtest::makeMp3(music, "b.mp3", {"--tt", "Zwei", "--ta", "Band", "--tl", "Alt", "--ty", "1999", "--tg", "Pop"}, 1.0);
    rhtest::makeMp3(music, "c.mp3", {"--tt", "Drei", "--ta", "Solo", "--tl", "Anders", "--ty", "2005", "--tg", "Pop"}, 1.0);
    const std::string path = m_dir.file("scan.rhof");
    ok({"scan", music.str(), "-o", path, "--typen", "mp3"}); // not the WAV files lame was fed
    ok({"sort", path, "--key", "9"}); // by file name: a, b, c
    ASSERT_EQ(rows(path, "1,2,3,6"), (V {"Eins|Band|Alt|1999", "Zwei|Band|Alt|1999", "Drei|Solo|Anders|2005"}));

    // The filter band matches both Band rows regardless of case; they get album Neu and lose their
    // year, which then lists as empty.
    EXPECT_EQ(ok({"group", path, "--setze-album", "Neu", "--setze-jahr", "< entfernen >", "--interpret", "band"}),
              "Anzahl der modifizierten Zeilen = 2\n");
    // ei is matched regardless of case, so Eins, Zwei and Drei become EIns, ZwEI and DrEI; no
    // album holds ei, which leaves three changed rows.
    EXPECT_EQ(ok({"replace", path, "--suchen", "ei", "--durch", "EI", "--felder", "titel,album"}),
              "Anzahl der modifizierten Zeilen = 3\n");
    // Rows 2 and 3 (Zwei and Drei) take entries 1 and 2; the final check shows the numbering and
    // the bracketed (live) stripped, leaving Jazz and Soul.
    const std::string lines = m_dir.write("genres.txt", "1. Jazz (live)\n2. Soul\n");
    EXPECT_EQ(ok({"import-column", path, "--datei", lines, "--spalte", "genre", "--zeilen", "2-3"}),
              "Anzahl der modifizierten Zeilen = 2\n");
    // Numbers 30, 20 and 10 go to Eins, Zwei and Drei in stored order, and --sortieren then
    // reorders the rows by that number, which puts DrEI first.
    ok({"renumber", path, "--erste", "30", "--intervall", "-10", "--sortieren"});
    // drEI matches only DrEI; ZwEI holds EI but not drei.
    ok({"marks", path, "--setzen", "--suche-titel", "drEI"});
    EXPECT_EQ(rows(path, "1,2,3,6,4,18"),
              (V {"DrEI|Solo|Anders|2005|Soul|10", "ZwEI|Band|Neu||Jazz|20", "EIns|Band|Neu||Pop|30"}));
    EXPECT_EQ(rhtest::listedColumn(path, "1"), (V {"DrEI", "ZwEI", "EIns"}));
    // With --kennzeichen the flag is the first cell, and only the DrEI row carries one.
    EXPECT_EQ(rhtest::tableLines(runCli({"list", path, "--columns", "1", "--kennzeichen"})), (V {"N\tDrEI", "\tZwEI", "\tEIns"}));
}

TEST_F(EditingCommands, GroupShowsTheBoxesAndRefusesNonNumbers)
{
    // Rows 0, 1 and 3 are marked: Hard Rock and Ballade from 1999 and Sommer without a year, all
    // by A.
    const std::string path = project(m_music, {0, 1, 3});
    const std::string shown = ok({"group", path, "--zeigen", "--markierte"});
    EXPECT_NE(shown.find("Gruppentexte für alle 3 markierten Einträge\n"), std::string::npos) << shown;
    // The three marked rows share artist A and the interpret box opens with A; their years differ
    // (1999, 1999, missing) and the year box opens with < beibehalten > instead.
    EXPECT_NE(shown.find("\ninterpret\tA\t< beibehalten >\t< entfernen >\tA\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\njahr\t< beibehalten >\t< beibehalten >\t< entfernen >\t1999\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nkommentar\t\n"), std::string::npos) << shown;

    EXPECT_NE(refused({"group", path, "--setze-jahr", "19x9"}, path).find("Im Feld „Jahr (JJJJ)“ ist „19x9“ keine Zahl."),
              std::string::npos);
    // The project has six rows, so row 7 is out of range.
    EXPECT_NE(refused({"group", path, "--zeilen", "7"}, path).find("Die Zeile 7 gibt es nicht"), std::string::npos);

    // Append, only on the stored marks; the marks are still stored afterwards.
    ok({"group", path, "--setze-titel", "(live)", "--setze-genre", "Rock", "--setze-jahr", "", "--anhaengen", "--markierte"});
    // --anhaengen adds the text after a space, so Hard Rock becomes Hard Rock (live); Rock fills
    // the empty genre of the marked rows, and the empty year leaves 1999 and the missing year as
    // they were. Unmarked rows keep everything.
    EXPECT_EQ(rows(path, "1,4,6"), (V {"Hard Rock (live)|Rock|1999", "Ballade (live)|Rock|1999", "Rocky Rock||2001",
                                      "Sommer (live)|Rock|", "Winter||1985", "Herbst||1985"}));
    // Appending leaves the row count at six.
    EXPECT_EQ(rhtest::listedColumn(path, "1").size(), 6u);
    const V flags = rhtest::tableLines(runCli({"list", path, "--columns", "1", "--kennzeichen"}));
    EXPECT_EQ(flags[0], "M\tHard Rock (live)");
    EXPECT_EQ(flags[2], "\tRocky Rock");
}

TEST_F(EditingCommands, ReplaceAndFind)
{
    const std::string path = project(m_music);
    const std::string out = m_dir.file("ersetzt.rhof");
    // With whole words only, Rock in Hard Rock and Rocky Rock is replaced but Rocky is not, so two
    // rows change and row 3 reads Rocky Pop.
    EXPECT_EQ(ok({"replace", path, "--suchen", "rock", "--durch", "Pop", "--felder", "titel", "--ganze-woerter", "-o", out}),
              "Anzahl der modifizierten Zeilen = 2\n");
    EXPECT_EQ(rhtest::listedColumn(out, "1")[2], "Rocky Pop");
    EXPECT_EQ(rhtest::listedColumn(path, "1")[2], "Rocky Rock"); // -o leaves the input alone

    // A missing year is no "-1": "1" only hits the real years, and 19 -> 20 stays a year.
    EXPECT_EQ(ok({"replace", path, "--suchen", "19", "--durch", "20", "--felder", "jahr"}), "Anzahl der modifizierten Zeilen = 4\n");
    // 1999 and 1985 each contain 19 once, giving 2099 and 2085; 2001 contains none.
    EXPECT_EQ(rhtest::listedColumn(path, "6"), (V {"2099", "2099", "2001", "", "2085", "2085"}));

    // The search starts at row 2, so Hard Rock in row 1 is skipped and Rocky Rock in row 3 is the
    // first hit; the output gives its row number and then a table of the chosen column.
    EXPECT_EQ(ok({"find", path, "--suchen", "ROCK", "--felder", "alle", "--ab", "2", "--columns", "1"}), "Zeile 3\nTitel\nRocky Rock\n");
    const auto none = runCli({"find", path, "--suchen", "Jazz", "--felder", "titel,interpret"});
    // No hit means exit 1, with the message on stderr.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("Kein Eintrag gefunden"), std::string::npos);
    EXPECT_NE(refused({"replace", path, "--suchen", "a", "--durch", "b", "--felder", "titel,farbe"}, path).find("Unbekanntes Feld \"farbe\""),
              std::string::npos);
}

TEST_F(EditingCommands, ImportColumnAsksWhenTheCountsDiffer)
{
    const std::string path = project(m_music);
    // This file holds three entries: the blank line does not count, and the later title check
    // shows the numbers and (Demo) stripped while 1999 stays as title text.
    const std::string lines = m_dir.write("titel.txt", "1. Eins\n\n2. Zwei (Demo)\n3. 1999\n");
    const std::string err = refused({"import-column", path, "--datei", lines, "--spalte", "titel"}, path);
    // Six rows against three entries: without --ja the command asks and changes nothing.
    EXPECT_NE(err.find("Die Anzahl der Einträge in der Liste (6) ist größer als die Anzahl der Zeilen in der eingelesenen Datei (3).\n"
                       "Sollen nur die ersten 3 Zeilen aus der Datei verwendet werden?"),
              std::string::npos)
        << err;
    // Rows 1-2 narrow the scope to two rows, fewer than the three entries, and that is refused as
    // well.
    EXPECT_NE(refused({"import-column", path, "--datei", lines, "--spalte", "titel", "--zeilen", "1-2"}, path).find("(2) ist kleiner"),
              std::string::npos);
    // A NUL byte makes the file count as non-text, and --ja does not get past that.
    const std::string binary = m_dir.write("bild.txt", std::string("a\0b", 3));
    EXPECT_NE(refused({"import-column", path, "--datei", binary, "--spalte", "titel", "--ja"}, path).find("keine Textdatei"),
              std::string::npos);

    // --ja accepts using the three entries for the first three rows; rows 4 to 6 keep their
    // titles.
    ok({"import-column", path, "--datei", lines, "--spalte", "titel", "--ja"});
    EXPECT_EQ(rhtest::listedColumn(path, "1"), (V {"Eins", "Zwei", "1999", "Sommer", "Winter", "Herbst"}));
    // Rows 4-6 are exactly three, matching the three entries, so no --ja is needed.
    ok({"import-column", path, "--datei", lines, "--spalte", "album", "--zeilen", "4-6"});
    EXPECT_EQ(rhtest::listedColumn(path, "3"), (V {"", "", "", "Eins", "Zwei", "1999"}));
}

TEST_F(EditingCommands, RenumberAndShuffle)
{
    const std::string path = project(m_music);
    // The sixth number would be 2147483600 + 5 × 10 = 2147483650, above the largest 32-bit int
    // 2147483647, so the whole command is refused.
    EXPECT_NE(refused({"renumber", path, "--erste", "2147483600", "--intervall", "10"}, path).find("Es wurde nichts geändert."),
              std::string::npos);
    // A negative first number is refused too; only -1 is looked for in the message.
    EXPECT_NE(refused({"renumber", path, "--erste", "-5", "--intervall", "1"}, path).find("-1"), std::string::npos);
    // Only the A rows 1, 2 and 4 get numbers, 10, 20 and 30; the other rows stay empty.
    ok({"renumber", path, "--suche-interpret", "A"});
    EXPECT_EQ(rhtest::listedColumn(path, "18"), (V {"10", "20", "", "30", "", ""}));

    EXPECT_EQ(ok({"shuffle", path, "--schluessel", "2,1"}),
              "0 Konflikt(e) in Spalte 'Interpret'\n0 Konflikt(e) in Spalte 'Titel'\n");
    // A A B A C B: A three times first, then B, B, C; taken alternately from the ends.
    EXPECT_EQ(rows(path, "1,2"), (V {"Hard Rock|A", "Winter|C", "Ballade|A", "Herbst|B", "Sommer|A", "Rocky Rock|B"}));

    // A narrowed scope keeps the other rows in their places.
    ok({"shuffle", path, "--schluessel", "1", "--zeilen", "1-3"});
    // Only rows 1 to 3 (Hard Rock, Winter, Ballade) change order, to Hard Rock, Ballade, Winter;
    // rows 4 to 6 stay as the first shuffle left them.
    EXPECT_EQ(rhtest::listedColumn(path, "1"), (V {"Hard Rock", "Ballade", "Winter", "Herbst", "Sommer", "Rocky Rock"}));
    // Four keys exceed the limit of three.
    EXPECT_NE(refused({"shuffle", path, "--schluessel", "1,2,3,4"}, path).find("höchstens 3"), std::string::npos);
}

TEST_F(EditingCommands, MarksAreSetCountedAndCleared)
{
    const std::string path = project(m_music);
    // Rows 2, 4 and 5 are marked: Ballade, Sommer and Winter.
    EXPECT_EQ(ok({"marks", path, "--setzen", "--zeilen", "2,4-5"}), "Anzahl der modifizierten Zeilen = 3\n");
    EXPECT_EQ(ok({"marks", path, "--zaehlen"}), "3\n");
    // Of those, Ballade and Sommer are by A, so two marks go and only Winter (C) keeps one.
    EXPECT_EQ(ok({"marks", path, "--entfernen", "--suche-interpret", "A"}), "Anzahl der modifizierten Zeilen = 2\n");
    EXPECT_EQ(rhtest::tableLines(runCli({"list", path, "--columns", "2", "--kennzeichen"})), (V {"\tA", "\tA", "\tB", "\tA", "N\tC", "\tB"}));
    // Setting and clearing in one call is a usage error.
    EXPECT_NE(refused({"marks", path, "--setzen", "--entfernen"}, path).find("Aufruf"), std::string::npos);
}

} // namespace

// from-names: the fitting rows with their values on stdout, the others on stderr (exit 3); a
// trial run changes nothing; the fields the pattern leaves out stay.
TEST_F(EditingCommands, FromNamesFillsFieldsFromFileNamesAndFolders)
{
    std::vector<CListData> records;
    // Three files, all titled alt from 1999; Bonus.mp3 has no "track - title" name and cannot fit
    // the pattern below.
    for (const char* path : {"/musik/Band/Erstes/01 - Eins.mp3", "/musik/Band/Erstes/Bonus.mp3", "/musik/Solo/Zweites/02 - Zwei.mp3"}) {
        CListData& r = records.emplace_back(path);
        r.setTitel("alt");
        r.m_nJahr = 1999;
    }
    const std::string path = m_dir.file("namen.rhof");
    rhtest::writeProjectFile(path, records, {});
    const std::string before = rhtest::readFile(path);

    const V trial = {"from-names", path, "--muster", "%artist%/%album%/%track% - %title%", "--probelauf"};
    auto r = runCli(trial);
    // Exit 3 reports rows that did not fit; the trial prints what would be set and leaves the file
    // unchanged byte for byte.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "/musik/Band/Erstes/01 - Eins.mp3\tTitel=Eins\tInterpret=Band\tAlbum=Erstes\tTrack=01\n"
                     "/musik/Solo/Zweites/02 - Zwei.mp3\tTitel=Zwei\tInterpret=Solo\tAlbum=Zweites\tTrack=02\n");
    EXPECT_EQ(r.err, "Die folgenden Dateinamen passen nicht zum Muster\n"
                     "/musik/Band/Erstes/Bonus.mp3\tDer Name passt nicht zum Muster\n");
    EXPECT_EQ(rhtest::readFile(path), before);

    // Rows 1 and 3 both fit, so this run exits 0; row 2 keeps alt and its empty fields, and every
    // row keeps 1999 because the pattern has no year.
    r = runCli({"from-names", path, "--muster", "%artist%/%album%/%track% - %title%", "--zeilen", "1,3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Anzahl der modifizierten Zeilen = 2\n"), std::string::npos) << r.out;
    // Track 01 from the name lists as 1 in column 5.
    EXPECT_EQ(rows(path, "1,2,3,6,5"), (V {"Eins|Band|Erstes|1999|1", "alt|||1999|", "Zwei|Solo|Zweites|1999|2"}));

    // %titel% is not a known placeholder; a call without --muster exits with 1.
    EXPECT_NE(refused({"from-names", path, "--muster", "%titel%"}, path).find("unbekannten Platzhalter"), std::string::npos);
    EXPECT_EQ(runCli({"from-names", path}).exitCode, 1);
}
