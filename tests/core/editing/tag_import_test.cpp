// Tag text-file import: the line clean-up, decoding, refusals, the questions and the rows.
#include "core/editing/TagLineImport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes the bytes unchanged in binary mode, so an embedded NUL and the exact line ends reach the
// reader as given. The temporary stream closes at the end of the statement, before any read.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each case pairs a raw line with the title cleanTagLine must leave. A leading number ended by a
// dot or a tab goes, even with blanks before the dot ("12 . Zwölf"). A trailing bracketed remark,
// outer blanks and a CR go too. Digits alone and a bracket with nothing before it stay. Example:
// "2. In der Stadt (Verfasser unbekannt)" loses "2. " and " (Verfasser unbekannt)", leaving "In
// der Stadt".
TEST(TagLineImport, CleansLines)
{
    const struct {
        const char* line;
        const char* cleaned;
    } cases[] = {
        {"2. In der Stadt (Verfasser unbekannt)", "In der Stadt"},
        {"1. An der Blauen Donau", "An der Blauen Donau"},
        {"  07\tIntro  ", "Intro"},
        {"12 . Zwölf", "Zwölf"},
        {"1. 1999", "1999"},
        {"1999", "1999"},                                                    // a title of digits stays
        {"12 Monkeys", "12 Monkeys"},                                        // no dot or tab: part of the title
        {"(I Can't Get No) Satisfaction", "(I Can't Get No) Satisfaction"}, // nothing before the bracket
        {"3. (Lied von 1950)", "(Lied von 1950)"},
        {"3.", ""},
        {"", ""},
        {"Titel\r", "Titel"},
    };
    for (const auto& c : cases) {
        // Every case fails on the same source line, so the trace names the input line that failed.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(rh::cleanTagLine(c.line), c.cleaned);
    }
}

// Windows-1252 bytes decode to the same titles as UTF-8 after a byte-order mark. A mark in front
// of code-page text is removed rather than kept in the first title. Lines that clean to nothing,
// such as an empty line between CR LFs or "2.", are dropped, and empty input gives no lines.
TEST(TagLineImport, DecodesUtf8OrWindows1252AndDropsEmptyLines)
{
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"Windows-1252", "1. M\xE4""dchen\r\n\r\n2.\r\n3. Stra\xDF""e", {"Mädchen", "Straße"}},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF" "1. Mädchen\n2. Ölfeld", {"Mädchen", "Ölfeld"}},
        // An editor put the mark in front of code-page text: the mark goes, not into the first title.
        {"Windows-1252 after a byte-order mark", "\xEF\xBB\xBF" "Intro\r\n2. Stra\xDF""e", {"Intro", "Straße"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rh::tagLinesOf(c.bytes), c.lines) << c.name;
}

TEST(TagLineImport, RefusesWhatIsNoTrackList)
{
    rhtest::TempDir dir;
    writeFile(dir.file("ok.txt"), "1. Eins\n2. Zwei\n");
    // The explicit length of 9 keeps the NUL, which the char* constructor would stop at.
    writeFile(dir.file("binaer.txt"), std::string("Eins\0Zwei", 9));
    // One byte over kMaxTagFileBytes, so the size limit is tested right at its edge.
    writeFile(dir.file("gross.txt"), std::string(rh::kMaxTagFileBytes + 1, 'a'));

    const auto ok = rh::readTagLines(dir.file("ok.txt"));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.lines, (std::vector<std::string> {"Eins", "Zwei"}));
    // "fehlt.txt" is never written. Each of the three refusals must give ok false, a message and
    // no lines.
    for (const char* name : {"binaer.txt", "gross.txt", "fehlt.txt"}) {
        const auto refused = rh::readTagLines(dir.file(name));
        EXPECT_FALSE(refused.ok) << name;
        EXPECT_FALSE(refused.message.empty()) << name;
        EXPECT_TRUE(refused.lines.empty()) << name;
    }
}

// importQuestion gives nothing when both counts match. Otherwise it returns a question ended by CR
// LF, whose wording depends on whether the list (first argument) or the file (second) is longer.
// With 12 rows and 10 lines, importLines fills rows 0 to 9 and returns 10. Rows 10 and 11 keep
// "alt".
TEST(TagLineImport, AsksWhenTheCountsDifferAndFillsTheFirstRows)
{
    EXPECT_FALSE(rh::importQuestion(10, 10));
    EXPECT_EQ(rh::importQuestion(12, 10),
              "Die Anzahl der Einträge in der Liste (12) ist größer als die Anzahl der Zeilen in der eingelesenen Datei "
              "(10).\r\nSollen nur die ersten 10 Zeilen aus der Datei verwendet werden?\r\n");
    EXPECT_EQ(rh::importQuestion(3, 5),
              "Die Anzahl der Einträge in der Liste (3) ist kleiner als die Anzahl der Zeilen in der eingelesenen Datei "
              "(5).\r\nSollen nur die ersten 3 Einträge der Liste verändert werden?\r\n");

    // rows points into records, which is never resized afterwards, so the pointers stay valid.
    std::vector<CListData> records(12);
    std::vector<CListData*> rows;
    for (CListData& r : records) {
        r.setAlbum("alt");
        rows.push_back(&r);
    }
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i)
        lines.push_back("Album " + std::to_string(i));
    EXPECT_EQ(rh::importLines(rows, lines, ListText::Album), 10);
    EXPECT_EQ(records[0].album(), "Album 1");
    EXPECT_EQ(records[9].album(), "Album 10");
    EXPECT_EQ(records[10].album(), "alt");
    EXPECT_EQ(records[11].album(), "alt");
}

TEST(TagLineImport, ColumnsByStringAndName)
{
    // ASSERT ends the test here, so the next line never dereferences an empty result.
    ASSERT_TRUE(rh::importColumnByString(201));
    EXPECT_EQ(rh::importColumnByString(201)->field, ListText::Interpret);
    EXPECT_EQ(rh::importColumnNamed("genre")->stringId, 203);
    // Neither "jahr" nor string 204 has an import column, so both lookups are empty.
    EXPECT_FALSE(rh::importColumnNamed("jahr"));
    EXPECT_FALSE(rh::importColumnByString(204));
}

} // namespace
