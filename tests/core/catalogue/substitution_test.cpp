// The project's directory substitution and the path every file access uses.
#include "core/catalogue/DirectorySubstitution.h"

#include <gtest/gtest.h>

namespace {

// One substitution entry: old prefix, new prefix, and whether it is active.
struct Entry {
    const char* alt;
    const char* neu;
    bool active;
};

// Builds the parameters in the order given, and that order decides which entry wins.
CProjektData parameters(std::initializer_list<Entry> entries)
{
    CProjektData p;
    for (const auto& e : entries)
        p.add(e.alt, e.neu, e.active);
    return p;
}

} // namespace

TEST(DirectorySubstitution, RuleCases)
{
    struct Case {
        const char* name;
        CProjektData params;
        const char* path;
        const char* expected;
        bool substituted;
    };
    // Each case gives the parameters, the path before the call, the path expected after it, and
    // whether a substitution is reported.
    const Case cases[] = {
        {"first matching active entry wins, case ignored",
         parameters({{"C:\\MUSIK", "D:\\Audio", true}, {"C:\\", "E:\\", true}}), "c:\\Musik\\a.mp3",
         "D:\\Audio\\a.mp3", true},
        {"second entry when the first does not match",
         parameters({{"C:\\MUSIK", "D:\\Audio", true}, {"C:\\", "E:\\", true}}), "c:\\Hörbuch\\a.mp3",
         "E:\\Hörbuch\\a.mp3", true},
        {"inactive entry never applies", parameters({{"C:\\MUSIK", "D:\\Audio", false}}), "C:\\Musik\\a.mp3",
         "C:\\Musik\\a.mp3", false},
        {"inactive entry is passed over for a later one",
         parameters({{"C:\\MUSIK", "D:\\Audio", false}, {"MUSIK", "Klang", true}}), "C:\\Musik\\a.mp3",
         "C:\\Klang\\a.mp3", true},
        {"prefix in the middle is replaced there", parameters({{"MUSIK", "Klang", true}}),
         "X:\\Daten\\MUSIK\\a.mp3", "X:\\Daten\\Klang\\a.mp3", true},
        {"only the first occurrence", parameters({{"musik", "M", true}}), "/musik/musik/a.mp3", "/M/musik/a.mp3",
         true},
        {"empty old prefix is skipped", parameters({{"", "/x", true}}), "/a.mp3", "/a.mp3", false},
        {"umlauts compare in the code page's upper case", parameters({{"/ÄRZTE", "/Band", true}}),
         "/ärzte/Lied.mp3", "/Band/Lied.mp3", true},
        {"no entries", CProjektData{}, "/a.mp3", "/a.mp3", false},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        // substituteDirectory changes the path in place and returns a value only when an entry was
        // applied.
        EXPECT_EQ(substituteDirectory(c.params, path).has_value(), c.substituted) << c.name;
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

TEST(DirectorySubstitution, LengthChangingCaseFoldKeepsTheRestOfThePath)
{
    // "ſ" (2 bytes) upper-cases to "S" (1 byte): the replaced range must still be the
    // characters that matched, not a byte count taken from the upper-case text.
    const auto p = parameters({{"ſong", "Lied", true}});
    // "/Musik/" is 7 bytes, so the match starts at byte 7. The returned range is where "Lied" now
    // stands in the new path: 7 to 7 + 4 = 11.
    std::string path = "/Musik/ſong/ſong.mp3";
    const auto prefix = substituteDirectory(p, path);
    ASSERT_TRUE(prefix);
    EXPECT_EQ(path, "/Musik/Lied/ſong.mp3");
    EXPECT_EQ(prefix->begin, 7u);
    EXPECT_EQ(prefix->end, 11u);
}

TEST(DirectorySubstitution, CountIsTheShorterTextList)
{
    CProjektData p;
    // There are two old prefixes but only one new one, so only the first entry ("A") is compared.
    // "MUSIK" is never tried, and the path stays unchanged.
    p.m_listAlt = {"A", "MUSIK"};
    p.m_listNeu = {"B"};
    p.m_listAktiv = {1, 1};
    std::string path = "/MUSIK/x";
    EXPECT_FALSE(substituteDirectory(p, path));
}

TEST(DirectorySubstitution, ResolvedPathTable)
{
    // Only a path stored the Windows way is split at "\"; a path read from a folder here names
    // its file byte for byte. The new prefix of a substitution follows its own style.
    const auto none = parameters({});
    // Each set of parameters below holds one style of substitution, and each is used by one or
    // more cases.
    const auto windowsToWindows = parameters({{"C:\\MUSIK", "D:\\Audio", true}, {"C:\\", "E:\\", true}});
    const auto windowsToHere = parameters({{"D:\\Audio", "/home/ich/Audio", true}});
    // The new prefix is a path of this system that contains a backslash. The expected result keeps
    // that backslash and turns only the rest of the stored path into "/".
    const auto windowsToBackslashFolder = parameters({{"C:\\Musik", "/srv/A\\B", true}});
    const auto hereToHere = parameters({{"/alt", "/neu", true}});
    // When the replacement lands in the middle of a Windows path, the inserted "Klang\Raum" keeps
    // its backslash, while the stored separators around it become "/".
    const auto inTheMiddle = parameters({{"MUSIK", "Klang\\Raum", true}});
    struct Case {
        const char* name;
        // Held by reference to the named locals above, which outlive the cases array.
        const CProjektData& params;
        std::string stored;
        std::string resolved;
    };
    const Case cases[] = {
        {"Linux name with a backslash", none, "/m/AC\\DC.mp3", "/m/AC\\DC.mp3"},
        {"Linux folder and name with backslashes", none, "/m/A\\B/\\\\x\\", "/m/A\\B/\\\\x\\"},
        {"Windows drive", none, "C:\\Musik\\a.mp3", "C:/Musik/a.mp3"},
        {"network share", none, "\\\\nas\\musik\\a.mp3", "//nas/musik/a.mp3"},
        {"Windows path, Windows prefix", windowsToWindows, "c:\\Musik\\a.mp3", "D:/Audio/a.mp3"},
        {"Windows path, folder here", windowsToHere, "d:\\audio\\Rock\\b.mp3", "/home/ich/Audio/Rock/b.mp3"},
        {"Windows path, folder here with a backslash", windowsToBackslashFolder, "C:\\Musik\\x\\a.mp3",
         "/srv/A\\B/x/a.mp3"},
        {"Linux path, folder here", hereToHere, "/alt/AC\\DC.mp3", "/neu/AC\\DC.mp3"},
        {"Linux path, substitution in the middle", inTheMiddle, "/d/musik/A\\B.mp3", "/d/Klang\\Raum/A\\B.mp3"},
        {"Windows path, substitution in the middle", inTheMiddle, "X:\\Daten\\Musik\\a.mp3",
         "X:/Daten/Klang\\Raum/a.mp3"},
        {"Latin-1 bytes", none, "/m/M\xFCsik/\xE9t\xE9\\1.mp3", "/m/M\xFCsik/\xE9t\xE9\\1.mp3"},
        {"Latin-1 bytes, substituted", hereToHere, "/alt/\xE9t\xE9.mp3", "/neu/\xE9t\xE9.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveAudioPath(c.params, c.stored), c.resolved) << c.name;
}

TEST(DirectorySubstitution, TheRecordKeepsItsStoredPath)
{
    const auto p = parameters({{"C:\\MUSIK", "D:\\Audio", true}});
    const std::string stored = "c:\\Musik\\a.mp3";
    // The result is a new string, and the stored path is not rewritten in the record.
    EXPECT_EQ(resolveAudioPath(p, stored), "D:/Audio/a.mp3");
    EXPECT_EQ(stored, "c:\\Musik\\a.mp3");
}
