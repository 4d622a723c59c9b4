// rillenhof-cli search, sort and dedupe, run as a separate program on project files made here.
#include "core/catalogue/ProjectWriter.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using rhtest::runCli;

// One record for the project helper: the stored file path plus the title, genre and year written
// with it.
struct Row {
    std::string path;
    std::string titel;
    std::string genre;
    int jahr;
};

class DocumentCommands : public ::testing::Test {
protected:
    std::string project(const std::vector<Row>& rows, const std::string& name = "projekt.rhof")
    {
        std::vector<CListData> records;
        records.reserve(rows.size());
        for (const Row& row : rows) {
            CListData& r = records.emplace_back(row.path);
            r.setTitel(row.titel);
            r.setGenre(row.genre);
            r.m_nJahr = row.jahr;
        }
        // The pointers are taken only after every record is in the vector, so no emplace_back can
        // move a record after its address was stored.
        std::vector<CListData*> pointers;
        for (CListData& r : records)
            pointers.push_back(&r);
        rh::NullProgress progress;
        const std::string path = m_dir.file(name);
        // Writes the rows as a project file in the temporary folder and returns its path; the
        // records keep the order of `rows`, which later reads come back in. EXPECT_TRUE is used
        // here because gtest's ASSERT macros only compile in functions returning void.
        EXPECT_TRUE(rh::saveProjectFile(path, CProjektData {}, pointers, {}, progress).ok);
        return path;
    }

    // The titles `list` prints for the project, in file order.
    static std::vector<std::string> listedTitles(const std::string& path) { return titlesOf(runCli({"list", path, "--columns", "1"})); }

    // The titles of a one-column table output (header line dropped).
    static std::vector<std::string> titlesOf(const rhtest::ProcessResult& r)
    {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> titles;
        std::istringstream lines(r.out);
        std::string line;
        // The first line is the column header, which with --columns 1 must read Titel; a search
        // with no hit leaves only this line and returns an empty vector.
        std::getline(lines, line);
        EXPECT_EQ(line, "Titel");
        while (std::getline(lines, line))
            titles.push_back(line);
        return titles;
    }

    // Five records with years from 1827 to 2004 and a genre spelt both rock and Rock; every
    // expected title list in the tests is worked out from these rows.
    const std::vector<Row> m_music = {
        {"/m/a.mp3", "Sommerlied", "Pop", 1985},   {"/m/b.wav", "Winterreise", "Klassik", 1827},
        {"/m/c.mp3", "Herbstwind", "rock", 1999},  {"/m/d.mid", "Sommernacht", "Rock", 2004},
        {"/m/e.mp3", "Frühling", "Pop", 1970},
    };
    rhtest::TempDir m_dir;
};

TEST_F(DocumentCommands, SearchFindsTheMatchingRows)
{
    const std::string path = project(m_music);
    // Each case gives extra options and the titles expected in file order unless --sort is used.
    // Traced: --jahr-bis 1985 keeps 1985, 1827 and 1970, so the bound is inclusive; wav,midi hits
    // b.wav and d.mid; --oder joins the two sommer titles with the two Pop rows; --umdrehen
    // returns exactly the rows the title search misses; --jahr-von 1900 drops Winterreise (1827)
    // and 6:ab orders the rest 2004, 1999, 1985, 1970.
    const struct {
        std::vector<std::string> criteria;
        std::vector<std::string> titles;
    } cases[] = {
        {{"--titel", "winter;HERBST"}, {"Winterreise", "Herbstwind"}}, // ";" separates alternatives, any case
        {{"--titel", "sommer+nacht"}, {"Sommernacht"}},               // "+" needs both terms
        {{"--jahr-bis", "1985"}, {"Sommerlied", "Winterreise", "Frühling"}},
        {{"--jahr-von", "1980", "--jahr-bis", "2000"}, {"Sommerlied", "Herbstwind"}},
        {{"--typen", "wav,midi"}, {"Winterreise", "Sommernacht"}},
        {{"--titel", "sommer", "--typen", "mp3"}, {"Sommerlied"}},
        {{"--titel", "sommer", "--genre", "Pop", "--oder"}, {"Sommerlied", "Sommernacht", "Frühling"}},
        {{"--titel", "sommer", "--umdrehen"}, {"Winterreise", "Herbstwind", "Frühling"}},
        {{"--jahr-von", "1900", "--sort", "6:ab"}, {"Sommernacht", "Herbstwind", "Sommerlied", "Frühling"}},
        {{"--titel", "gibtsnicht"}, {}},
    };
    for (const auto& c : cases) {
        // The fixed arguments come first and the case's criteria are appended, so each case is its
        // own process on the same unchanged project.
        std::vector<std::string> args {"search", path, "--columns", "1"};
        args.insert(args.end(), c.criteria.begin(), c.criteria.end());
        // All cases share one loop, so this labels any failure with the criteria that caused it.
        SCOPED_TRACE(testing::PrintToString(c.criteria));
        EXPECT_EQ(titlesOf(runCli(args)), c.titles);
    }
}

TEST_F(DocumentCommands, SortWritesTheRecordsInKeyOrder)
{
    const std::string path = project(m_music);
    const std::string out = m_dir.file("sortiert.rhof");
    // genre without regard to case, within a genre the newest first; equal keys keep their order
    const auto r = runCli({"sort", path, "--key", "4", "--key", "6:ab", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Keys traced: Klassik (Winterreise), then Pop with 1985 before 1970, then the two rock rows
    // with 2004 before 1999.
    EXPECT_EQ(listedTitles(out), (std::vector<std::string> {"Winterreise", "Sommerlied", "Frühling", "Sommernacht", "Herbstwind"}));
    // without -o the project itself is rewritten
    ASSERT_EQ(runCli({"sort", path, "--key", "1:ab"}).exitCode, 0);
    // Title descending: Sommernacht comes before Sommerlied because n sorts after l at the first
    // differing letter.
    EXPECT_EQ(listedTitles(path), (std::vector<std::string> {"Winterreise", "Sommernacht", "Sommerlied", "Herbstwind", "Frühling"}));
}

TEST_F(DocumentCommands, DedupeKeepsTheLowestRowOfTheSameFile)
{
    // Names that differ in case only are different files here; only the real repeats go.
    const std::string path = project({
        {"/m/Lied.mp3", "oben", "", 2000},
        {"/m/anders.mp3", "anders", "", 2000},
        {"/m/lied.mp3", "klein", "", 2000},
        {"/m/LIED.MP3", "gross", "", 2000},
        {"/m/AC\\DC.mp3", "backslash", "", 2000},
        {"/m/AC/DC.mp3", "ordner", "", 2000},
        {"/m/Lied.mp3", "unten", "", 2000},
        {"/m/anders.mp3", "anders unten", "", 2000},
    });
    const std::string out = m_dir.file("ohne.rhof");
    // Only /m/Lied.mp3 (rows 1 and 7) and /m/anders.mp3 (rows 2 and 8) repeat exactly, so two rows
    // go; of each pair the later row survives and keeps its place behind the rows before it.
    const auto r = runCli({"dedupe", path, "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The summary counts 8 stored rows, 2 removed and 6 left.
    EXPECT_EQ(r.out, "2 doppelte Zeile(n) entfernt, 6 bleiben.\n");
    EXPECT_EQ(listedTitles(out),
              (std::vector<std::string> {"klein", "gross", "backslash", "ordner", "unten", "anders unten"}));
    EXPECT_EQ(listedTitles(path).size(), 8u); // the input is untouched
}

// Every case must fail with a non-zero exit, explain itself on stderr and print nothing on stdout;
// the sort cases share `out`, so the check after the loop shows none of them wrote it.
TEST_F(DocumentCommands, BadArgumentsGiveAGermanMessageAndWriteNothing)
{
    const std::string path = project(m_music);
    const std::string out = m_dir.file("nie.rhof");
    // Column 29 is beyond the known columns, six --key options exceed the limit of five, sort
    // without --key prints its usage, and a missing project file is checked only for the program
    // prefix.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"search", path, "--typen", "mp3,aac"}, "Ungültige Dateitypen \"mp3,aac\""},
        {{"search", path, "--sort", "29"}, "Ungültiger Sortierschlüssel \"29\""},
        {{"search", path, "--jahr-von", "19x5"}, "rillenhof-cli: "},
        {{"search", path, "--jahr-von", "2000", "--jahr-bis", "1990"}, "rillenhof-cli: "},
        {{"search", path, "--columns", "1,x"}, "Ungültige Spalte \"x\""},
        {{"search"}, "Aufruf: rillenhof-cli search"},
        {{"sort", path, "-o", out}, "Aufruf: rillenhof-cli sort"},
        {{"sort", path, "--key", "1:hoch", "-o", out}, "Ungültiger Sortierschlüssel \"1:hoch\""},
        {{"sort", path, "--key", "1", "--key", "2", "--key", "3", "--key", "4", "--key", "5", "--key", "6", "-o", out},
         "höchstens 5 Sortierschlüssel"},
        {{"sort", m_dir.file("fehlt.rhof"), "--key", "1", "-o", out}, "rillenhof-cli: "},
        {{"dedupe"}, "Aufruf: rillenhof-cli dedupe"},
        {{"dedupe", path, "--weg"}, "Aufruf: rillenhof-cli dedupe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto r = runCli(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Cases that expect only the program prefix still need real text after it; stderr must be
        // more than five characters longer than the prefix.
        EXPECT_GT(r.err.size(), std::string("rillenhof-cli: ").size() + 5) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_TRUE(rhtest::readFile(out).empty());
}

} // namespace
