// The want list of the CSV search: reading the file and the prefix rules.
#include "core/catalogue/ListData.h"
#include "core/search/WantList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<rh::WantEntry>;

// One parse input, with a name for failure messages and the entries it must give.
struct ParseCase {
    const char* name;
    std::string bytes;
    Entries entries;
};

TEST(WantList, ParsesLinesIntoNumberArtistAndTitle)
{
    // Fields are separated by semicolons and trimmed. Missing fields are empty and fields past the
    // third are dropped. Quotes protect semicolons, and doubled quotes stand for one quote. A
    // header line is skipped only as the first line, in any case and quoted or not. A UTF-8
    // byte-order mark is dropped, and bytes that are not valid UTF-8 are read as Windows-1252,
    // even after such a mark.
    const ParseCase cases[] = {
        {"blanks around fields", " 1; Nordlicht ;Abendlied\r\n", {{"1", "Nordlicht", "Abendlied"}}},
        {"no separator", "7\n", {{"7", "", ""}}},
        {"missing and extra fields", "1;Nur\n2;A;B;C;D\n", {{"1", "Nur", ""}, {"2", "A", "B"}}},
        {"empty and blank lines skipped", "\n   \r\n\t\n3;X;Y", {{"3", "X", "Y"}}},
        {"quoted fields", "4;\"Sag \"\"ja\"\"\";\"a;b\"\n", {{"4", "Sag \"ja\"", "a;b"}}},
        {"the header line of the documented format skipped", "Nr;Interpret;Titel\r\n1;A;B\n", {{"1", "A", "B"}}},
        {"a quoted header in other case skipped", "\xEF\xBB\xBF\"NR\";\"interpret\";\"titel\"\n2;C;D\n", {{"2", "C", "D"}}},
        {"the header text later is an entry", "1;A;B\nNr;Interpret;Titel\n", {{"1", "A", "B"}, {"Nr", "Interpret", "Titel"}}},
        {"byte-order mark dropped", "\xEF\xBB\xBF" "5;Ärzte;Über\n", {{"5", "Ärzte", "Über"}}},
        {"byte-order mark before Windows-1252", "\xEF\xBB\xBF" "8;\xC4rzte;M\xFC" "de\n", {{"8", "Ärzte", "Müde"}}},
        {"Windows-1252 when not UTF-8", "6;\xC4rzte;M\xFC" "de\n", {{"6", "Ärzte", "Müde"}}},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(rh::parseWantList(c.bytes), c.entries) << c.name;
}

TEST(WantList, ReadsAFileAndTellsAMissingOne)
{
    rhtest::TempDir dir;
    // dir.write returns the path of the file it wrote, and that path is what readWantList reads.
    // The two CRLF lines give two entries.
    const rh::WantListRead read = rh::readWantList(dir.write("w.csv", "1;A;B\r\n2;C;D\r\n"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.entries.size(), 2u);

    // A missing file is reported apart from other failures.
    const rh::WantListRead missing = rh::readWantList(dir.file("fehlt.csv"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.missing);
    // A folder path exists but cannot be read as a list. The read fails with missing unset and
    // with an error text.
    const rh::WantListRead folder = rh::readWantList(dir.str());
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.missing);
    EXPECT_FALSE(folder.error.empty());
}

// firstCharacters counts characters, not bytes. "Grü" is three characters but four bytes in UTF-8,
// so an umlaut at the cut is never split. A text shorter than the count is returned whole.
TEST(WantList, CutsInCharactersNotBytes)
{
    EXPECT_EQ(rh::firstCharacters("Nordlicht", 5), "Nordl");
    EXPECT_EQ(rh::firstCharacters("Grüße aus", 3), "Grü");   // the umlaut at the cut stays whole
    EXPECT_EQ(rh::firstCharacters("ÄÖÜäöü", 4), "ÄÖÜä");
    EXPECT_EQ(rh::firstCharacters("Ab", 5), "Ab");
}

// Only A to Z are compared without case, so ä and Ä differ in both directions, while the same
// umlaut on both sides matches. A field shorter than its prefix fails, and an empty prefix matches
// any field.
TEST(WantList, PrefixesFoldOnlyAToZ)
{
    struct Case {
        const char* field;
        const char* prefix;
        bool match;
    };
    const Case cases[] = {
        {"nordlichter", "Nordl", true},   {"NORDLICHT", "nordl", true}, {"Ärzte", "ärzte", false},
        {"ärzte", "Ärzte", false},        {"Ärzte", "Ärz", true},       {"Nor", "Nordl", false},
        {"", "", true},                   {"egal", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rh::startsWithNoCaseAZ(c.field, c.prefix), c.match) << c.field << " / " << c.prefix;

    // The checks show that the artist is tested against the first prefix and the title against the
    // second. Both must match, and two empty prefixes accept the record.
    CListData r("/m/a.mp3");
    r.setInterpret("nordlichter");
    r.setTitel("Abendlied (live)");
    EXPECT_TRUE(rh::matchesWantPrefixes(r, "Nordl", "Abend"));
    EXPECT_FALSE(rh::matchesWantPrefixes(r, "Nordl", "Morgen"));
    EXPECT_TRUE(rh::matchesWantPrefixes(r, "", ""));
}

} // namespace
