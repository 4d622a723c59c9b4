// Rows of the same file: the hash of the folded native path and the rows it finds.
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/document/DuplicateRows.h"
#include "core/document/FoldedPathHash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string folded(const std::string& path)
{
    return rh::toUpperCodePage(rh::nativePath(path));
}

TEST(FoldedPathHash, FollowsTheFoldedNativePath)
{
    // Pairs of paths, some the same file and some not; the ASCII runs before and after
    // the other characters move them across the eight-byte words the hash reads.
    const std::vector<std::string> paths = {
        "C:\\Musik\\Äpfel und Birnen.mp3", "c:/musik/äpfel und birnen.MP3", "C:\\Musik\\Apfel und Birnen.mp3",
        "/m/Straße/ÿ.mp3",                 "/M/STRASSE/Ÿ.MP3",              "/M/STRAßE/Ÿ.MP3",
        "a",                               "A",                             "",
        "abcdefghijklmnop\\q",             "ABCDEFGHIJKLMNOP/Q",            "abcdefgh\xFFijklmnop",
        "ABCDEFGH\xFFIJKLMNOP",            "日本/歌.mp3",                    "日本\\歌.MP3",
        "x@[`{~\\",                        "X@[`{~/",                       "1234567\xC3\xA4" "bcdefghij",
    };
    for (const std::string& a : paths) {
        for (const std::string& b : paths) {
            if (folded(a) == folded(b))
                EXPECT_EQ(rh::foldedNativePathHash(a), rh::foldedNativePathHash(b)) << a << " | " << b;
            else
                EXPECT_NE(rh::foldedNativePathHash(a), rh::foldedNativePathHash(b)) << a << " | " << b;
        }
    }
}

std::vector<uint8_t> duplicatesOf(const std::vector<std::string>& paths, const CProjektData& params = {})
{
    std::vector<std::unique_ptr<CListData>> records;
    std::vector<CListData*> rows;
    for (const std::string& p : paths) {
        records.push_back(std::make_unique<CListData>(p));
        rows.push_back(records.back().get());
    }
    return rh::findDuplicateRows(rows, params);
}

TEST(DuplicateRows, TheLowestRowOfAFileStays)
{
    EXPECT_EQ(duplicatesOf({"C:\\a.mp3", "/x/b.mp3", "c:/A.MP3", "/x/c.mp3", "C:\\A.mp3"}),
              (std::vector<uint8_t> {1, 0, 1, 0, 0}));
    EXPECT_EQ(duplicatesOf({}), std::vector<uint8_t> {});
    EXPECT_EQ(duplicatesOf({"ß.mp3", "SS.mp3"}), (std::vector<uint8_t> {0, 0}));
}

TEST(DuplicateRows, PathsAreComparedAfterTheSubstitution)
{
    CProjektData params;
    params.add("D:\\Audio", "/home/me/Audio", true);
    EXPECT_EQ(duplicatesOf({"d:\\audio\\a.mp3", "/home/me/Audio/a.mp3", "/home/me/audio/b.mp3"}, params),
              (std::vector<uint8_t> {1, 0, 0}));
}

TEST(DuplicateRows, LongListsFindEveryRepeat)
{
    std::vector<std::string> paths;
    std::vector<uint8_t> expected;
    for (int i = 0; i < 250000; ++i) {
        const bool repeat = i % 7 == 3;
        const int file = repeat ? i + 1 : i;
        paths.push_back("C:\\Musik\\Ordner " + std::to_string(file % 100) + "\\Lied " + std::to_string(file) + ".mp3");
        expected.push_back(repeat ? 1 : 0); // the next row names the same file
    }
    EXPECT_TRUE(duplicatesOf(paths) == expected);
}

} // namespace
