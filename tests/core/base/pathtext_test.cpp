/*
 * Checks the path helpers on Windows-style and Linux-style paths. SplitPath breaks a path into
 * drive, folder, name and extension, and nativePath and isWindowsPath decide whether backslashes
 * act as separators. joinPath keeps the folder's separator style. The text helpers, uniqueFileName
 * and createDirectory are tried on their edge cases, the last two inside a temporary folder.
 */
#include "core/base/FileNames.h"
#include "core/base/PathText.h"
#include "core/base/TextHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace rh;

TEST(SplitPath, WindowsPathsSplitAtBothSeparatorsOthersAtSlashOnly)
{
    struct Case { const char* path; const char* drive; const char* dir; const char* name; const char* ext; };
    const Case cases[] = {
        {"C:\\Musik\\Pop\\a.b.mp3", "C:", "\\Musik\\Pop\\", "a.b", ".mp3"},
        {"/home/x/Musik/lied.MP3", "", "/home/x/Musik/", "lied", ".MP3"},
        {"D:/mixed\\sep/x", "D:", "/mixed\\sep/", "x", ""},
        {"\\\\nas\\musik\\a.mp3", "", "\\\\nas\\musik\\", "a", ".mp3"},
        {"/tmp/C:/odd.wav", "", "/tmp/C:/", "odd", ".wav"},
        {"plain", "", "", "plain", ""},
        {"/dir.with.dots/file", "", "/dir.with.dots/", "file", ""},
        // A "\" in a Linux file name is a character, not a folder level.
        {"/m/AC\\DC.mp3", "", "/m/", "AC\\DC", ".mp3"},
        {"/m/A\\B/x.y\\z", "", "/m/A\\B/", "x", ".y\\z"},
        {"AC\\DC.mp3", "", "", "AC\\DC", ".mp3"},
        {"/m/\\\\x.mp3", "", "/m/", "\\\\x", ".mp3"},
    };
    // Each split must also rebuild the input exactly from folder() plus fileName(), so no byte is
    // lost.
    for (const Case& c : cases) {
        const SplitPath s = SplitPath::of(c.path);
        EXPECT_EQ(s.drive, c.drive) << c.path;
        EXPECT_EQ(s.dir, c.dir) << c.path;
        EXPECT_EQ(s.name, c.name) << c.path;
        EXPECT_EQ(s.ext, c.ext) << c.path;
        EXPECT_EQ(s.folder() + s.fileName(), c.path);
    }
}

TEST(PathText, NativePathSplitsOnlyWindowsPaths)
{
    struct Case { std::string stored; std::string native; bool windows; };
    // Per these cases, a path is Windows-style only with a drive letter and colon or a leading
    // double backslash. A single leading backslash or a digit before the colon does not count, and
    // such paths come back unchanged.
    const Case cases[] = {
        {"D:\\Audio\\a.mp3", "D:/Audio/a.mp3", true},
        {"d:relative\\a.mp3", "d:relative/a.mp3", true},
        {"\\\\nas\\musik\\a.mp3", "//nas/musik/a.mp3", true},
        {"/m/AC\\DC.mp3", "/m/AC\\DC.mp3", false},
        {"/m/\\\\x\\", "/m/\\\\x\\", false},
        {"AC\\DC.mp3", "AC\\DC.mp3", false},
        {"\\single\\x", "\\single\\x", false},
        {"/m/M\xFCsik\\\xE9t\xE9.mp3", "/m/M\xFCsik\\\xE9t\xE9.mp3", false},
        {"1:\\x", "1:\\x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nativePath(c.stored), c.native) << c.stored;
        EXPECT_EQ(isWindowsPath(c.stored), c.windows) << c.stored;
    }
}

TEST(PathText, JoinKeepsTheFolderStyle)
{
    EXPECT_EQ(joinPath("/a/b", "c.mp3"), "/a/b/c.mp3");
    // A separator at both joining ends is kept only once.
    EXPECT_EQ(joinPath("/a/b/", "/c.mp3"), "/a/b/c.mp3");
    EXPECT_EQ(joinPath("C:\\Musik", "c.mp3"), "C:\\Musik\\c.mp3");
    EXPECT_EQ(joinPath("C:\\Musik\\", "\\c.mp3"), "C:\\Musik\\c.mp3");
    // In a Linux folder a "\" is part of a name, at either end.
    EXPECT_EQ(joinPath("/m/A\\", "\\x.MP3"), "/m/A\\/\\x.MP3");
    // Per the case above, in a Linux folder a slash is inserted and both backslashes stay, giving
    // "/m/A\\/\\x.MP3". A relative "AC\\DC" has no drive, so it too is joined with a slash.
    EXPECT_EQ(joinPath("AC\\DC", "x.mp3"), "AC\\DC/x.mp3");
}

TEST(TextHelpers, TimeAndNumberTexts)
{
    // Under an hour the text is mm:ss, and from 3600 on it is hh:mm:ss. For example, 3725 = 1 h 2
    // min 5 s gives 01:02:05.
    const std::pair<int, const char*> times[] = {{0, "00:00"}, {59, "00:59"}, {65, "01:05"}, {3600, "01:00:00"}, {3725, "01:02:05"}};
    for (auto [s, text] : times)
        EXPECT_EQ(timeText(s), text) << s;
    // Groups of three digits are separated by dots, with the minus sign kept in front.
    const std::pair<long long, const char*> numbers[] = {{0, "0"}, {999, "999"}, {1000, "1.000"}, {123456, "123.456"}, {1234567, "1.234.567"}, {-1234, "-1.234"}};
    for (auto [n, text] : numbers)
        EXPECT_EQ(numberText(n), text) << n;
}

TEST(TextHelpers, FieldsHexDumpAndLeadingNumbers)
{
    EXPECT_EQ(fieldOf("1|Best", 2, '|'), "Best");
    // Fields are counted from 1. Asking past the last field gives nullopt, while an empty field
    // between two separators gives "".
    EXPECT_EQ(fieldOf("1|Best", 3, '|'), std::nullopt);
    EXPECT_EQ(fieldOf("a||c", 2, '|'), "");
    EXPECT_EQ(fieldOf("a|b|c", 3, '|'), "c");

    const uint8_t bytes[] = {'I', 'D', '3', 0x03, 0x00, 'x'};
    // Only the first 5 of the 6 bytes are shown: first as hex digits after 0x, then in quotes with
    // non-printable bytes as dots.
    EXPECT_EQ(hexDump(bytes, sizeof bytes, 5), "0x4944330300   \"ID3..\"");

    EXPECT_EQ(leadingNumber("7/12"), 7);
    EXPECT_EQ(leadingNumber("  2012-05"), 2012);
    EXPECT_EQ(leadingNumber("abc"), 0);
    EXPECT_EQ(leadingNumber("-3"), -3);
    // A number too big for int is clamped to 2147483647.
    EXPECT_EQ(leadingNumber("99999999999"), 2147483647);
}

TEST(FileNames, UniqueNameCountsUpPastExistingFiles)
{
    rhtest::TempDir dir;
    const std::string a = dir.file("a.mp3");
    // A free name comes back with changed false.
    EXPECT_FALSE(uniqueFileName(a).changed);
    dir.write("a.mp3", "x");
    // A taken name gets _1, then _2, and so on, inserted before the extension.
    EXPECT_EQ(uniqueFileName(a).path, dir.file("a_1.mp3"));
    dir.write("a_1.mp3", "x");
    const UniqueName u = uniqueFileName(a);
    EXPECT_EQ(u.path, dir.file("a_2.mp3"));
    EXPECT_TRUE(u.changed);
    // A directory of that name does not count as taken.
    ASSERT_TRUE(createDirectory(dir.file("b.mp3")));
    // Only an existing file makes a name taken, so a folder of that name leaves it unchanged.
    EXPECT_FALSE(uniqueFileName(dir.file("b.mp3")).changed);
}

TEST(FileNames, CreateDirectoryMakesParentsAndRefusesBlanksAtSeparators)
{
    rhtest::TempDir dir;
    // A blank at the end of a folder level, or next to a separator, is refused. The same goes for
    // drive and double-backslash Windows paths.
    for (const char* bad : {"x ", "x /y", "x/ y"})
        EXPECT_FALSE(createDirectory(dir.file(bad))) << bad;
    for (const char* bad : {"C:\\x \\y", "C:\\x\\ y", "\\\\nas\\x \\y"})
        EXPECT_FALSE(createDirectory(bad)) << bad;
    // Here "\" is a character: "x \y" is one folder name that neither begins nor ends with a blank.
    ASSERT_TRUE(createDirectory(dir.file("x \\y")));
    // Checks that the folder "x \y" was made, not "x " with a subfolder.
    EXPECT_TRUE(isExistingDirectory(dir.file("x \\y")));
    EXPECT_FALSE(isExistingDirectory(dir.file("x ")));
    const std::string deep = dir.file("eins/zwei mit blank/drei");
    // A trailing slash is accepted, and the missing parent folders are created.
    EXPECT_TRUE(createDirectory(deep + "/"));
    EXPECT_TRUE(isExistingDirectory(deep));
    // An existing folder counts as success.
    EXPECT_TRUE(createDirectory(deep)); // existing: success
    dir.write("datei", "x");
    // A plain file in the way of a parent level makes creation fail.
    EXPECT_FALSE(createDirectory(dir.file("datei/unter")));
}
