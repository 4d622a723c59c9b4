// rillenhof-cli export, m3u and search-csv, checked with independent readers: the CSV through
// Python's csv module, the workbook through zipfile and XML, the playlist against `resolve`.
#include "core/base/Ports.h"
#include "core/base/DateTime.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectWriter.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using rhtest::readFile;
using rhtest::runCli;

namespace {

// Every column from 1 to 28, leaving out column 0, the type column.
const std::string kAllButIcon = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28";

// Splits at '\n'; a final line break adds no empty element.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ExportCommands : public ::testing::Test {
protected:
    // Three records: the first with a Windows path and values that start with =, +, - or @ or hold
    // quotes, semicolons, a tab or a line break; the second a WAV with Ärzte and ärzte; the third
    // with the unknown extension .xyz.
    void SetUp() override
    {
        std::vector<CListData> records;
        CListData& a = records.emplace_back("C:\\Musik\\Nordlicht\\Abendlied.mp3");
        fill(a, "Sag \"ja\"", "Nordlicht", "Grüße; aus Köln _x0041_", "Tab\tim Feld");
        a.setKommentar("=1+1");
        a.setSuchbegriff("+49 30");
        a.setUser1("-x");
        a.setUser2("@Wert");
        a.setUser3("Zeile\neins");
        CListData& b = records.emplace_back("/home/ich/Musik/b.wav");
        fill(b, "Ärzte", "ärzte", "", "");
        CListData& c = records.emplace_back("/home/ich/Musik/c.xyz");
        fill(c, "Abendlied (live)", "nordlichter", "Straße", "\"quoted\"");
        std::vector<CListData*> pointers;
        for (CListData& r : records)
            pointers.push_back(&r);
        CProjektData params;
        // Maps the prefix C:\Musik onto the musik folder of the temporary directory, which the m3u
        // test relies on.
        params.add("C:\\Musik", m_dir.file("musik"), true);
        rh::NullProgress progress;
        ASSERT_TRUE(rh::saveProjectFile(project(), params, pointers, {}, progress).ok);
    }

    // Sets the same technical fields, dates and numbers on each record, so only title, artist,
    // album and genre tell the rows apart.
    static void fill(CListData& r, const std::string& titel, const std::string& interpret, const std::string& album,
                     const std::string& genre)
    {
        r.setTitel(titel);
        r.setInterpret(interpret);
        r.setAlbum(album);
        r.setGenre(genre);
        r.setVersion("MPEG 1");
        r.setLayer("Layer 3");
        r.setKanal("Stereo");
        r.setBewertung("5");
        r.setTempo("schnell");
        r.setAlbumzusatz("Live; 1999");
        r.setCoInterpret("Gast \"X\"");
        r.m_nTrack = 3;
        r.m_nJahr = 1999;
        r.m_nDateigroesse = 123456;
        r.m_nBitRate = 192;
        r.m_nSampleRate = 44100;
        r.m_nLaenge = 215;
        r.m_nSortNr = 7;
        r.setDateDatei(rh::DateTime(45000.5));
        r.setDateListe(rh::DateTime(45001.25));
    }

    std::string project() const { return m_dir.file("p.rhof"); }

    static rhtest::ProcessResult python(const std::vector<std::string>& args)
    {
        // The helper script reads the export; its first argument picks csv or xlsx mode.
        std::vector<std::string> all = {RILLENHOF_SOURCE_DIR "/tests/support/read_export.py"};
        all.insert(all.end(), args.begin(), args.end());
        return rhtest::runProcess("/usr/bin/python3", all);
    }

    // The data lines of `list` (the header left out) for the columns.
    std::vector<std::string> listed(const std::string& columns, const std::vector<std::string>& scope = {}) const
    {
        // A search with no criteria lists every row, or only the given scope; the header line is
        // dropped.
        std::vector<std::string> args = {"search", project(), "--columns", columns};
        args.insert(args.end(), scope.begin(), scope.end());
        const rhtest::ProcessResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> lines = linesOf(r.out);
        lines.erase(lines.begin());
        return lines;
    }

    rhtest::TempDir m_dir;
};

TEST_F(ExportCommands, CsvReadByPythonEqualsTheList)
{
    const std::string csv = m_dir.file("liste.csv");
    const rhtest::ProcessResult r = runCli({"export", project(), "--csv", csv, "--spalten", kAllButIcon});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Python's csv reader yields the header plus three records, even with a line break inside one
    // value.
    const rhtest::ProcessResult read = python({"csv", csv});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::vector<std::string> lines = linesOf(read.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("Titel\tInterpret\tAlbum\t")) << lines[0];
    lines.erase(lines.begin());
    // The decoded cells must equal what the CLI itself shows for the same columns.
    EXPECT_EQ(lines, listed(kAllButIcon));

    const std::string bytes = readFile(csv);
    // A value with quotes is quoted and its inner quotes are doubled.
    EXPECT_NE(bytes.find("\"Sag \"\"ja\"\"\""), std::string::npos);
    // The file has no UTF-8 byte order mark.
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    size_t lineEnds = 0;
    // Counts CRLF pairs and checks that no line ends with a semicolon.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
        EXPECT_NE(bytes[at - 1], ';') << "a line ends with the separator at " << at;
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 4u); // the line break inside user field 3 is a value's, not a line end
    EXPECT_TRUE(bytes.ends_with("\"Gast \"\"X\"\"\"\r\n"));
}

TEST_F(ExportCommands, CsvKeepsTheColumnOrderTheTypeNamesAndTheScope)
{
    const std::string csv = m_dir.file("liste.csv");
    // Columns come out in the given order 0, 2, 1; the header is unquoted while each value is
    // quoted, and the type column shows MP3 or WAV. Rows 1-2 leave out the third record.
    ASSERT_EQ(runCli({"export", project(), "--csv", csv, "--spalten", "0,2,1", "--zeilen", "1-2"}).exitCode, 0);
    EXPECT_EQ(readFile(csv), "*;Interpret;Titel\r\n"
                             "\"MP3\";\"Nordlicht\";\"Sag \"\"ja\"\"\"\r\n"
                             "\"WAV\";\"ärzte\";\"Ärzte\"\r\n");
    // Only the third title contains live; its .xyz type has no name, so that cell is empty, and
    // column 9 gives the bare file name. --ueberschreiben is needed because the file now exists.
    ASSERT_EQ(runCli({"export", project(), "--csv", csv, "--spalten", "0,9", "--titel", "live", "--ueberschreiben"}).exitCode, 0);
    EXPECT_EQ(readFile(csv), "*;Dateiname\r\n\"\";\"c.xyz\"\r\n");
}

TEST_F(ExportCommands, XlsxReadByZipAndXmlHasStringCellsOnlyUpToAC)
{
    const std::string xlsx = m_dir.file("liste.xlsx");
    // The text columns (track, year, size, rates and length are number cells, checked in the core tests).
    const std::string textColumns = "0,1,2,3,4,7,8,9";
    const rhtest::ProcessResult r = runCli({"export", project(), "--xlsx", xlsx, "--spalten", textColumns});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const rhtest::ProcessResult read = python({"xlsx", xlsx});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    std::vector<std::string> lines = linesOf(read.out);
    ASSERT_EQ(lines.size(), 5u);
    // The script reports eight columns A to H, no formulas and no non-string cells, so values such
    // as =1+1 stay text.
    EXPECT_TRUE(lines[0].starts_with("columns=H formulas=0 nonstring=0 width=20")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("*\tTitel\tInterpret\t")) << lines[1];
    std::vector<std::string> listedRows = listed(textColumns);
    const char* types[] = {"MP3", "WAV", ""};
    // Each listed row begins with an empty icon cell, so prefixing the type name gives the
    // spreadsheet row.
    for (size_t i = 0; i < listedRows.size(); ++i)
        EXPECT_EQ(lines[i + 2], types[i] + listedRows[i]); // the list shows no text in the icon column
}

TEST_F(ExportCommands, ExistingFileNeedsOverwriteAndStaysOnRefusal)
{
    const std::string csv = m_dir.write("alt.csv", "alt");
    // Without --ueberschreiben an existing file is refused and keeps its content.
    const rhtest::ProcessResult refused = runCli({"export", project(), "--csv", csv});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("bereits vorhanden"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(csv), "alt");
    // The same path for --csv and --xlsx, a column 29 beyond the last, and m3u onto an existing
    // file are each refused; afterwards the file still reads alt.
    EXPECT_EQ(runCli({"export", project(), "--csv", csv, "--xlsx", csv}).exitCode, 1);
    EXPECT_EQ(runCli({"export", project(), "--csv", csv, "--spalten", "1,29", "--ueberschreiben"}).exitCode, 1);
    EXPECT_EQ(runCli({"m3u", project(), "-o", csv}).exitCode, 1);
    EXPECT_EQ(readFile(csv), "alt");
}

TEST_F(ExportCommands, M3uLinesAreTheResolvedPathsInDisplayOrder)
{
    const std::string m3u = m_dir.file("liste.m3u");
    const rhtest::ProcessResult r = runCli({"m3u", project(), "-o", m3u, "--sort", "1:ab"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string expected;
    // Joins the texts of columns 20 and 9 with nothing between them to get the stored path, which
    // resolve then maps; resolve's trailing newline is replaced by CRLF.
    for (const std::string& stored : listed("20,9", {"--sort", "1:ab"})) {
        const std::string path = stored.substr(0, stored.find('\t')) + stored.substr(stored.find('\t') + 1);
        const rhtest::ProcessResult resolved = runCli({"resolve", project(), path});
        expected += resolved.out.substr(0, resolved.out.size() - 1) + "\r\n";
    }
    EXPECT_EQ(readFile(m3u), expected);
    // Descending by title: "Ärzte" first (Ä sorts after S, only A to Z are folded); the Windows path is mapped.
    EXPECT_EQ(readFile(m3u), "/home/ich/Musik/b.wav\r\n" + m_dir.file("musik") + "/Nordlicht/Abendlied.mp3\r\n/home/ich/Musik/c.xyz\r\n");
}

TEST_F(ExportCommands, SearchCsvCountsAndShowsTheHitsOfALine)
{
    // The wanted list adds a leading byte order mark, blanks around a field, an empty title, a
    // blank line and a line holding only a number.
    const std::string wanted = m_dir.write("wunsch.csv", "\xEF\xBB\xBF 1; Nordlicht ;Abendlied\r\n2;\xC3\x84rzte;\r\n\r\n3\r\n"
                                                         "4;\xC3\xA4rzte;\xC3\x84rz\r\n5;Nordlichter;Sag\r\n");
    const rhtest::ProcessResult summary = runCli({"search-csv", project(), wanted});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_EQ(summary.out, "Zeile\tLfn. Nr.\tInterpret\tTitel\tTreffer\n"
                           "1\t1\tNordlicht\tAbendlied\t1\n"
                           "2\t2\tÄrzte\t\t0\n"
                           "3\t3\t\t\t3\n"
                           "4\t4\tärzte\tÄrz\t1\n"
                           "5\t5\tNordlichter\tSag\t1\n");
    const rhtest::ProcessResult hits = runCli({"search-csv", project(), wanted, "--zeile", "1", "--columns", "2,1"});
    ASSERT_EQ(hits.exitCode, 0) << hits.err;
    EXPECT_EQ(hits.out, "Interpret\tTitel\nnordlichter\tAbendlied (live)\n");
    // Ten characters of "Nordlichter" are more than the artist "Nordlicht" has.
    const rhtest::ProcessResult wider = runCli({"search-csv", project(), wanted, "--interpret-zeichen", "10"});
    EXPECT_NE(wider.out.find("5\t5\tNordlichter\tSag\t0\n"), std::string::npos) << wider.out;
    EXPECT_EQ(runCli({"search-csv", project(), m_dir.file("fehlt.csv")}).exitCode, 1);
    EXPECT_EQ(runCli({"search-csv", project(), wanted, "--titel-zeichen", "2"}).exitCode, 1);
    EXPECT_EQ(runCli({"search-csv", project(), wanted, "--zeile", "6"}).exitCode, 1);
}

} // namespace
