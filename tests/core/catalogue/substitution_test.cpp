// The project's directory substitution and the path every file access uses.
#include "core/catalogue/DirectorySubstitution.h"

#include <gtest/gtest.h>

namespace {

struct Entry {
    const char* alt;
    const char* neu;
    bool active;
};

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
        EXPECT_EQ(applyDirectorySubstitution(c.params, path), c.substituted) << c.name;
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

TEST(DirectorySubstitution, LengthChangingCaseFoldKeepsTheRestOfThePath)
{
    // "ſ" (2 bytes) upper-cases to "S" (1 byte): the replaced range must still be the
    // characters that matched, not a byte count taken from the upper-case text.
    const auto p = parameters({{"ſong", "Lied", true}});
    std::string path = "/Musik/ſong/ſong.mp3";
    ASSERT_TRUE(applyDirectorySubstitution(p, path));
    EXPECT_EQ(path, "/Musik/Lied/ſong.mp3");
}

TEST(DirectorySubstitution, CountIsTheShorterTextList)
{
    CProjektData p;
    p.m_listAlt = {"A", "MUSIK"};
    p.m_listNeu = {"B"};
    p.m_listAktiv = {1, 1};
    std::string path = "/MUSIK/x";
    EXPECT_FALSE(applyDirectorySubstitution(p, path));
}

TEST(DirectorySubstitution, ResolvedPathIsNative)
{
    const auto p = parameters({{"C:\\MUSIK", "D:\\Audio", true}, {"C:\\", "E:\\", true}});
    // Backslash is a file-name character on Linux: the stored Windows separators become "/".
    EXPECT_EQ(resolveAudioPath(p, "c:\\Musik\\a.mp3"), "D:/Audio/a.mp3");
    const auto home = parameters({{"D:\\Audio", "/home/ich/Audio", true}});
    EXPECT_EQ(resolveAudioPath(home, "d:\\audio\\Rock\\b.mp3"), "/home/ich/Audio/Rock/b.mp3");
    // The record keeps what it stored.
    const std::string stored = "c:\\Musik\\a.mp3";
    resolveAudioPath(p, stored);
    EXPECT_EQ(stored, "c:\\Musik\\a.mp3");
}
