// Names from tags: the pattern, safe values, the checks, numbered names and the layouts.
#include "core/base/FileNames.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/fileops/AudioCopy.h"
#include "core/fileops/CopyExRules.h"
#include "core/fileops/FileNameRules.h"
#include "core/fileops/PlannedNames.h"
#include "core/fileops/ValueChooser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace rh;

namespace {

// Track and year default to -1, and substituteNamePattern writes that as "-1" rather than leaving
// it out.
CListData recordWith(std::string_view artist, std::string_view title, std::string_view album, int track = -1,
                     int year = -1)
{
    CListData r;
    r.setInterpret(artist);
    r.setTitel(title);
    r.setAlbum(album);
    r.m_nTrack = track;
    r.m_nJahr = year;
    return r;
}

// The string-table entries that ValueChooser::chosenText treats as "use the row's own value"
// (kKeep) and "drop the value" (kRemove), as the ValueChooser test shows.
const std::string kKeep(loadString(408));
const std::string kRemove(loadString(409));

} // namespace

TEST(NamePattern, Substitutions)
{
    struct Case {
        const char* pattern;
        CListData record;
        const char* expected;
    };
    CListData full = recordWith("A", "B", "Alb", 7, 1999);
    full.setKommentar("K");
    full.setGenre("Rock");
    full.setSuchbegriff("S");
    // %track% pads to two digits (7 gives 07) but leaves 123 whole. A "/" or "\" inside a value
    // becomes "_", and a value of only "." or ".." becomes "_", while "..." stays. Unknown
    // placeholders such as %x%, and unclosed ones such as %artist, stay as text.
    const Case cases[] = {
        {"%artist% - %title%", recordWith("A", "B", ""), "A - B"},
        {"%track%", recordWith("", "", "", -1), "-1"},
        {"%track%", recordWith("", "", "", 7), "07"},
        {"%track%", recordWith("", "", "", 123), "123"},
        {"%year%", recordWith("", "", "", -1, -1), "-1"},
        {"%album%|%artist%|%comment%|%genre%|%title%|%track%|%year%|%search%", full, "Alb|A|K|Rock|B|07|1999|S"},
        // album is replaced before title, so a title placeholder inside the album is filled too
        {"%album%", recordWith("", "T", "X %title% Y"), "X T Y"},
        // title is replaced after album: an album placeholder inside the title stays
        {"%title%", recordWith("", "%album%", "Z"), "%album%"},
        {"%x% 100% %artist", recordWith("A", "", ""), "%x% 100% %artist"},
        {"%artist%%artist%", recordWith("AC/DC", "", ""), "AC_DCAC_DC"},
        {"%artist%", recordWith("a\\b", "", ""), "a_b"},
        {"%artist%-%title%", recordWith("..", ".", ""), "_-_"},
        {"%artist%", recordWith("...", "", ""), "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(substituteNamePattern(c.pattern, c.record), c.expected) << c.pattern;
}

TEST(NamePattern, NulInAValueBecomesUnderscore)
{
    // The std::string with length 3 keeps the NUL inside the value, and it is replaced like a
    // separator.
    EXPECT_EQ(safeNameComponent(std::string("a\0b", 3)), "a_b");
}

TEST(NamePattern, NameChecks)
{
    struct Case {
        std::string name;
        NameProblem expected;
    };
    // 251 x plus ".mp3" is 255 characters and passes, while 256 is TooLong. A NUL counts as a
    // separator. A name that starts with two dots is a DotName, but one leading dot followed by a
    // name is fine. ".mp3" alone has an empty stem.
    const Case cases[] = {
        {"A - B.mp3", NameProblem::None},
        {".mp3", NameProblem::Empty},
        {"", NameProblem::Empty},
        {std::string(251, 'x') + ".mp3", NameProblem::None},
        {std::string(252, 'x') + ".mp3", NameProblem::TooLong},
        {"a/b.mp3", NameProblem::Separator},
        {std::string("a\0b.mp3", 7), NameProblem::Separator},
        {"AC\\DC.mp3", NameProblem::None}, // a "\" is a character of a name here
        {"..", NameProblem::DotName},
        {".", NameProblem::DotName},
        {"..mp3", NameProblem::DotName},
        {".versteckt.mp3", NameProblem::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkFileName(c.name), c.expected) << c.name;
    EXPECT_FALSE(nameProblemText(NameProblem::TooLong).empty());
}

TEST(NamePattern, StaysInside)
{
    // The candidate must lie strictly below the root once ".." is resolved; a shared prefix such
    // as /zielx, or the root itself, is outside.
    EXPECT_TRUE(staysInside("/ziel", "/ziel/a/b.mp3"));
    EXPECT_TRUE(staysInside("/ziel/", "/ziel/b.mp3"));
    EXPECT_TRUE(staysInside("/", "/b.mp3"));
    EXPECT_FALSE(staysInside("/ziel", "/ziel/../b.mp3"));
    EXPECT_FALSE(staysInside("/ziel", "/ziel/a/../../etc/b.mp3"));
    EXPECT_FALSE(staysInside("/ziel", "/zielx/b.mp3"));
    EXPECT_FALSE(staysInside("/ziel", "/ziel"));
}

TEST(UniqueNames, NumberedAndPlanned)
{
    // The number goes before the last extension of the file name alone; dots in folder names are
    // ignored, and a name with no extension just gets "_n" at its end.
    EXPECT_EQ(numberedFileName("/x/a.mp3", 2), "/x/a_2.mp3");
    EXPECT_EQ(numberedFileName("/x/a", 1), "/x/a_1");
    EXPECT_EQ(numberedFileName("/x.y/a.b.mp3", 1), "/x.y/a.b_1.mp3");

    rhtest::TempDir dir;
    dir.write("song.mp3", "");
    dir.write("song_1.mp3", "");
    PlannedNames planned;
    bool changed = false;
    // song.mp3 and song_1.mp3 exist on disk, so firstFree moves on to _2 and sets changed.
    EXPECT_EQ(planned.firstFree(dir.file("song.mp3"), changed), dir.file("song_2.mp3"));
    EXPECT_TRUE(changed);
    // take reserves _2 without a file, and free releases song.mp3, so the next request gets the
    // name back unchanged even though the file is still on disk.
    planned.take(dir.file("song_2.mp3"));
    planned.free(dir.file("song.mp3"));
    EXPECT_EQ(planned.firstFree(dir.file("song.mp3"), changed), dir.file("song.mp3"));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(planned.exists(dir.file("song_2.mp3")));
}

TEST(AudioCopyRules, TargetAndRunningNumber)
{
    // The number is zero-padded to the given digits; a wider number is kept whole, not cut.
    EXPECT_EQ(runningNumberPrefix(9, 2), "09_");
    EXPECT_EQ(runningNumberPrefix(10, 2), "10_");
    EXPECT_EQ(runningNumberPrefix(7, 3), "007_");
    EXPECT_EQ(runningNumberPrefix(1000, 3), "1000_");
    // Trailing separators and blanks are stripped. A trailing backslash is dropped from the drive
    // path but kept after a slash path, where it is part of a folder name. "/" stays.
    EXPECT_EQ(trimmedCopyTarget("/sicherung//  "), "/sicherung");
    EXPECT_EQ(trimmedCopyTarget("E:\\Sicherung\\"), "E:\\Sicherung");
    EXPECT_EQ(trimmedCopyTarget("/"), "/");
    EXPECT_EQ(trimmedCopyTarget("/sicherung/A\\"), "/sicherung/A\\"); // a folder named "A\"
    // The returned optional holds a problem; an empty one means the target is usable, as the
    // ASSERT_FALSE calls in the run tests rely on.
    EXPECT_TRUE(prepareCopyTarget("", true).has_value());
}

TEST(CopyExRules, NameSwap)
{
    // The first word moves behind the rest after a comma; a single word or an empty string comes
    // back unchanged.
    EXPECT_EQ(swapFirstAndLastName("Hans Albers"), "Albers, Hans");
    EXPECT_EQ(swapFirstAndLastName("Anna Maria Lind"), "Maria Lind, Anna");
    EXPECT_EQ(swapFirstAndLastName("Cher"), "Cher");
    EXPECT_EQ(swapFirstAndLastName(""), "");
}

TEST(CopyExRules, Targets)
{
    struct Case {
        int layout;
        std::string artistBox, albumBox, yearBox;
        bool swap;
        CListData record;
        const char* expected;
    };
    // The root "/r/ " is trimmed to /r. kKeep takes the row's value. For the year, "" and kRemove
    // drop it, "1977" replaces it and "abc" gives 0. kRemove in the artist box drops the artist
    // level, and typed values such as " Neu " are trimmed.
    const Case cases[] = {
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, kKeep, false, recordWith("Artist", "", "Album", 1, 2001), "/r/Artist/2001 Album/s.mp3"},
        // no album: the year and a blank begin the file name
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, kKeep, false, recordWith("Artist", "", "", 1, 2001), "/r/Artist/2001 s.mp3"},
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, kKeep, false, recordWith("Artist", "", "Album", 1, -1), "/r/Artist/Album/s.mp3"},
        // an empty year box gives no year
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, "", false, recordWith("Artist", "", "Album", 1, 2001), "/r/Artist/Album/s.mp3"},
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, "1977", false, recordWith("Artist", "", "Album", 1, 2001), "/r/Artist/1977 Album/s.mp3"},
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, "abc", false, recordWith("Artist", "", "Album", 1, 2001), "/r/Artist/0 Album/s.mp3"},
        {LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, kRemove, false, recordWith("Artist", "", "Album", 1, 2001), "/r/Artist/Album/s.mp3"},
        {LAYOUT_ARTIST_ALBUM, kRemove, "Songs", kKeep, false, recordWith("Artist", "", "Album"), "/r/Songs/s.mp3"},
        {LAYOUT_ARTIST_ALBUM, " Neu ", kKeep, kKeep, false, recordWith("Artist", "", " Album "), "/r/Neu/Album/s.mp3"},
        {LAYOUT_ARTIST, kKeep, kKeep, kKeep, true, recordWith("Hans Albers", "", "Album"), "/r/Albers, Hans/s.mp3"},
        {LAYOUT_ROOT, kKeep, kKeep, kKeep, false, recordWith("Artist", "", "Album", 1, 2001), "/r/s.mp3"},
        // tag values never make or leave a folder level
        {LAYOUT_ARTIST_ALBUM, kKeep, kKeep, kKeep, false, recordWith("AC/DC", "", ".."), "/r/AC_DC/_/s.mp3"},
    };
    for (const Case& c : cases) {
        const CopyExChoice choice {"/r/ ", c.layout, c.artistBox, c.albumBox, c.yearBox, c.swap};
        const CopyExTarget t = copyExTarget(c.record, "/quelle/s.mp3", choice);
        EXPECT_EQ(t.path, c.expected);
        EXPECT_TRUE(t.problem.empty()) << c.expected;
    }
    // The year prefix "2001 " plus 250 s and ".mp3" makes 259 characters, over the 255 that
    // checkFileName allows, so a problem is reported.
    const CopyExChoice longAlbum {"/r", LAYOUT_ARTIST_YEAR_ALBUM, kKeep, kKeep, kKeep, false};
    const CopyExTarget tooLong = copyExTarget(recordWith("A", "", "", 1, 2001), "/q/" + std::string(250, 's') + ".mp3", longAlbum);
    EXPECT_FALSE(tooLong.problem.empty());
    // A drive path gets its backslashes turned into slashes and loses its blanks and its trailing
    // separator; after a slash path, a final backslash stays.
    EXPECT_EQ(copyExRoot("C:\\Musik\\  "), "C:/Musik");
    EXPECT_EQ(copyExRoot(" /musik/ "), "/musik");
    EXPECT_EQ(copyExRoot("/musik/A\\"), "/musik/A\\");
    // The source's own name is kept whole, a "\" in it too.
    const CopyExChoice root {"/r", LAYOUT_ROOT, kKeep, kKeep, kKeep, false};
    const CopyExTarget backslash = copyExTarget(recordWith("A", "", ""), "/q/AC\\DC.mp3", root);
    EXPECT_EQ(backslash.path, "/r/AC\\DC.mp3");
    EXPECT_TRUE(backslash.problem.empty()) << backslash.problem;
}

TEST(CopyExRules, ValueChooser)
{
    ValueChooser artist;
    artist.collect("beta");
    artist.collect("Alpha");
    artist.collect("beta");
    // Duplicates collapse, and the list starts with kKeep followed by the distinct values.
    EXPECT_EQ(artist.list(), (std::vector<std::string> {kKeep, "Alpha", "beta"}));
    // With more than one distinct value, kKeep is the initial text.
    EXPECT_EQ(artist.initialText(), kKeep);

    ValueChooser one;
    one.collect("Solo");
    EXPECT_EQ(one.initialText(), "Solo");
    one.collect("");
    // Collecting an empty value makes the rows differ, so the single value is no longer offered.
    EXPECT_EQ(one.initialText(), kKeep); // a row without the value must not get it

    ValueChooser none;
    // A year of -1 adds nothing, so the list stays empty and the initial text is "".
    none.collectYear(-1);
    EXPECT_TRUE(none.list().empty());
    EXPECT_EQ(none.initialText(), "");

    EXPECT_EQ(ValueChooser::chosenText(kKeep, "own"), "own");
    EXPECT_EQ(ValueChooser::chosenText(kRemove, "own"), "");
    EXPECT_EQ(ValueChooser::chosenText("neu", "own"), "neu");
    EXPECT_EQ(ValueChooser::chosenYear(kKeep, 1999), 1999);
    EXPECT_EQ(ValueChooser::chosenYear(kRemove, 1999), -1);
    EXPECT_EQ(ValueChooser::chosenYear("2004", 1999), 2004);
    // A year box that is not a number gives 0, as copyExTarget showed with "abc".
    EXPECT_EQ(ValueChooser::chosenYear("abc", 1999), 0);
}
