// The list export: CSV line format, the column choice, and files that are replaced whole
// or not at all.
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/exporting/CsvTable.h"
#include "core/exporting/ExportColumns.h"
#include "core/exporting/ListExport.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// One line case: the fields, whether they form the header, and the exact bytes expected.
struct LineCase {
    Fields fields;
    bool header;
    std::string line;
};

// Data fields are always quoted, with inner quotes doubled. Captions are quoted only when they
// hold ';' or a quote, so "*" and "Größe" stay bare and an empty caption stays empty. Each line
// ends in CR LF. Empty last fields keep their separators: {"a;b","",""} gives "a;b" quoted, then
// two quoted empties.
TEST(CsvLine, QuotesDataAlwaysAndCaptionsWhenNeeded)
{
    const LineCase cases[] = {
        {{"Sag \"ja\""}, false, "\"Sag \"\"ja\"\"\"\r\n"},
        {{"a;b", "", ""}, false, "\"a;b\";\"\";\"\"\r\n"}, // empty last fields stay
        {{"Zeile\r\nzwei", "\t"}, false, "\"Zeile\r\nzwei\";\"\t\"\r\n"},
        {{"Titel", "Interpret"}, true, "Titel;Interpret\r\n"},
        {{"*", "Mein; Feld", "Sag \"ja\"", ""}, true, "*;\"Mein; Feld\";\"Sag \"\"ja\"\"\";\r\n"},
        {{"Größe"}, true, "Größe\r\n"},
    };
    for (const LineCase& c : cases) {
        // appendCsvLine appends, so each case starts from an empty string.
        std::string out;
        rh::appendCsvLine(out, c.fields, c.header);
        EXPECT_EQ(out, c.line);
    }
}

// The type comes from the extension in either letter case, so "a.MP3" gives "MP3". An extension
// with no known type gives an empty cell. Other columns give their plain text.
TEST(ExportColumns, FileTypeColumnGivesTheTypeName)
{
    CListData mp3("/m/a.MP3"), unknown("/m/a.txt"), midi("/m/b.mid");
    mp3.setDateitypFromPath();
    unknown.setDateitypFromPath();
    midi.setDateitypFromPath();
    mp3.setTitel("Abend");
    EXPECT_EQ(rh::exportCellText(mp3, COL_KENNZEICHEN), "MP3");
    EXPECT_EQ(rh::exportCellText(midi, COL_KENNZEICHEN), "MIDI");
    EXPECT_EQ(rh::exportCellText(unknown, COL_KENNZEICHEN), "");
    EXPECT_EQ(rh::exportCellText(mp3, COL_TITEL), "Abend");
}

// chosenExportColumns keeps the display order of shown, not the order of ticked: "*" is ticked
// first, yet Album comes first. The choice is saved as captions joined by '|'. When nothing is
// saved, every column is ticked. Otherwise captions are compared with case, so "album" stays
// unticked.
TEST(ExportColumns, ChosenInDisplayOrderAndRememberedAsCaptions)
{
    const std::vector<rh::ExportColumn> shown = {{COL_ALBUM, "Album"}, {COL_TITEL, "Titel"}, {COL_KENNZEICHEN, "*"}};
    const Fields ticked = {"*", "Album"};
    const auto chosen = rh::chosenExportColumns(shown, ticked);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].column, COL_ALBUM);
    EXPECT_EQ(chosen[1].column, COL_KENNZEICHEN);

    EXPECT_EQ(rh::joinColumnSelection(ticked), "*|Album");
    EXPECT_EQ(rh::splitColumnSelection("*|Album"), ticked);
    EXPECT_TRUE(rh::splitColumnSelection("").empty());
    const Fields captions = {"Titel", "Album", "*", "album"};
    EXPECT_EQ(rh::initialColumnTicks(captions, ""), (std::vector<bool> {true, true, true, true}));
    EXPECT_EQ(rh::initialColumnTicks(captions, "*|Album"), (std::vector<bool> {false, true, true, false}));
}

// A slow progress display (so the first cancel test is due at once) whose user asks to
// stop; the question is answered yes.
class StopAtOnce final : public rh::ProgressPort {
public:
    void start(int, int) override { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
    void position(int) override {}
    void end() override {}
    // Always asking to stop makes every export end at its first check and report cancelled.
    bool cancelRequested() override { return true; }
    void clearCancel() override {}
};

// Each test gets a fresh temporary folder and two rows. One title needs its quotes doubled, and
// the other starts with '='.
class ListExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_a.setTitel("Sag \"ja\"");
        m_a.setInterpret("Nordlicht");
        m_b.setTitel("=1+1");
    }
    // Pointers to the fixture's own members, valid for the whole test.
    std::vector<const CListData*> rows() const { return {&m_a, &m_b}; }
    const std::vector<rh::ExportColumn> m_columns = {{COL_TITEL, "Titel"}, {COL_INTERPRET, "Interpret"}};
    CListData m_a {"/m/a.mp3"}, m_b {"/m/b.mp3"};
    rhtest::TempDir m_dir;
};

// The header comes from the captions, followed by one line per row. m_b has no artist, but its
// cell is still a quoted empty field.
TEST_F(ListExportFiles, CsvHasHeaderAndOneLinePerRow)
{
    const std::string path = m_dir.file("liste.csv");
    rh::NullProgress progress;
    const rh::ExportOutcome done = rh::exportCsv(path, rows(), m_columns, progress);
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.rows, 2);
    EXPECT_EQ(rhtest::readFile(path), "Titel;Interpret\r\n\"Sag \"\"ja\"\"\";\"Nordlicht\"\r\n\"=1+1\";\"\"\r\n");
}

// A cancelled export leaves the old target as it was. A target in a missing folder fails with an
// error text, and so does an xlsx target that is the folder itself. The final count of two entries
// shows that no temporary file is left behind.
TEST_F(ListExportFiles, CancelOrFailureLeavesTheOldFileAndNoTemporaryFile)
{
    const std::string csv = m_dir.write("alt.csv", "alter Inhalt");
    const std::string xlsx = m_dir.write("alt.xlsx", "alte Mappe");
    StopAtOnce stop;
    EXPECT_TRUE(rh::exportCsv(csv, rows(), m_columns, stop).cancelled);
    EXPECT_TRUE(rh::exportXlsx(xlsx, rows(), m_columns, stop).cancelled);
    EXPECT_EQ(rhtest::readFile(csv), "alter Inhalt");
    EXPECT_EQ(rhtest::readFile(xlsx), "alte Mappe");

    rh::NullProgress progress;
    const rh::ExportOutcome intoMissingFolder = rh::exportCsv(m_dir.file("fehlt/liste.csv"), rows(), m_columns, progress);
    EXPECT_FALSE(intoMissingFolder.ok);
    EXPECT_FALSE(intoMissingFolder.error.empty());
    const rh::ExportOutcome overFolder = rh::exportXlsx(m_dir.str(), rows(), m_columns, progress);
    EXPECT_FALSE(overFolder.ok);
    EXPECT_FALSE(overFolder.error.empty());

    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 2); // alt.csv, alt.xlsx
}

// The cell elements of one data row of the worksheet's XML ("<c r=\"A2\" ...>...</c>").
std::vector<std::string> sheetCells(const std::string& sheetXml, int row)
{
    std::vector<std::string> cells;
    // The closing quote in the pattern keeps row 2 from matching row 20.
    const std::string open = "<row r=\"" + std::to_string(row) + "\"";
    const size_t start = sheetXml.find(open);
    if (start == std::string::npos)
        return cells;
    const size_t end = sheetXml.find("</row>", start);
    // Collects each "<c " element between the row's start and its "</row>". Each substring runs
    // through its "</c>", which is 4 characters long.
    for (size_t at = sheetXml.find("<c ", start); at < end; at = sheetXml.find("<c ", at + 1))
        cells.push_back(sheetXml.substr(at, sheetXml.find("</c>", at) + 4 - at));
    return cells;
}

// Track, year, size, bit rate, sample rate and length are numbers a spreadsheet sorts and sums;
// texts stay strings, so "=1+1" is never a formula.
TEST_F(ListExportFiles, XlsxHasNumberCellsForNumericColumnsAndStringsForTexts)
{
    // Row a gets all six numeric values. Row b sets only the track, so its other numeric cells
    // must be missing.
    m_a.m_nTrack = 10;
    m_a.m_nJahr = 1980;
    m_a.m_nDateigroesse = 4123456;
    m_a.m_nBitRate = 192;
    m_a.m_bVBR = true;
    m_a.m_nSampleRate = 44100;
    m_a.m_nLaenge = 3725; // 62:05
    m_b.m_nTrack = 2;     // the rest unknown
    const std::vector<rh::ExportColumn> columns = {{COL_TITEL, "Titel"},          {COL_TRACK, "Track"},
                                                   {COL_JAHR, "Jahr"},            {COL_DATEIGROESSE, "Größe"},
                                                   {COL_BITRATE, "Bitrate"},      {COL_SAMPLERATE, "Samplerate"},
                                                   {COL_LAENGE, "Länge"}};
    const std::string path = m_dir.file("liste.xlsx");
    rh::NullProgress progress;
    ASSERT_TRUE(rh::exportXlsx(path, rows(), columns, progress).ok);
    // The system unzip prints the worksheet entry to standard output.
    const rhtest::ProcessResult sheet = rhtest::runProcess("/usr/bin/unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
    ASSERT_EQ(sheet.exitCode, 0);

    const std::vector<std::string> a = sheetCells(sheet.out, 2);
    // Seven columns were chosen, so row 2 must have seven cells.
    ASSERT_EQ(a.size(), 7u) << sheet.out;
    // A t attribute marks a typed (string) cell. A number cell has none.
    EXPECT_NE(a[0].find("t=\""), std::string::npos) << a[0]; // the title: a string
    const std::vector<std::pair<size_t, std::string>> numbers = {
        {1, "<v>10</v>"}, {2, "<v>1980</v>"}, {3, "<v>4123456</v>"}, {4, "<v>192</v>"}, {5, "<v>44100</v>"}};
    for (const auto& [column, value] : numbers) {
        EXPECT_EQ(a[column].find("t=\""), std::string::npos) << a[column]; // no type: a number
        EXPECT_NE(a[column].find(value), std::string::npos) << a[column];
    }
    // The length as a time value: 3725 s of a day.
    EXPECT_EQ(a[6].find("t=\""), std::string::npos) << a[6];
    const size_t v = a[6].find("<v>");
    ASSERT_NE(v, std::string::npos);
    // The length is stored as a fraction of a day: 3725 / 86400 ≈ 0.0431134, which a spreadsheet
    // can show as a time.
    EXPECT_NEAR(std::stod(a[6].substr(v + 3)), 3725.0 / 86400.0, 1e-9);

    // Unknown values leave the cell empty; a formula-looking title stays a string.
    const std::vector<std::string> b = sheetCells(sheet.out, 3);
    // Row 3 knows only its title and track. Unknown numbers give no cell at all, so only two cells
    // remain.
    ASSERT_EQ(b.size(), 2u) << sheet.out;
    EXPECT_NE(b[0].find("t=\""), std::string::npos) << b[0];
    EXPECT_NE(b[0].find("=1+1"), std::string::npos) << b[0];
    EXPECT_NE(b[1].find("<v>2</v>"), std::string::npos);
    // No <f> element anywhere, so nothing in the sheet is a formula.
    EXPECT_EQ(sheet.out.find("<f>"), std::string::npos);
}

TEST_F(ListExportFiles, XlsxIsAZipWorkbook)
{
    const std::string path = m_dir.file("liste.xlsx");
    rh::NullProgress progress;
    const rh::ExportOutcome done = rh::exportXlsx(path, rows(), m_columns, progress);
    ASSERT_TRUE(done.ok) << done.error;
    // An xlsx file is a ZIP archive, whose first local header starts with "PK".
    EXPECT_EQ(rhtest::readFile(path).substr(0, 2), "PK");
}

} // namespace
