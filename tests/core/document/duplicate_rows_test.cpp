// Rows of the same file: the hash of the native path and the rows it finds.
#include "core/base/PathText.h"
#include "core/document/DuplicateRows.h"
#include "core/document/NativePathHash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each hash must equal pathBytesHash of the native path, and for every pair in the list the hashes
// must be equal exactly when the native paths are.
TEST(NativePathHash, FollowsTheNativePathByteForByte)
{
    // Pairs of paths, some the same file and some not; the runs of eight bytes move the
    // differences across the words the hash reads.
    const std::vector<std::string> paths = {
        "C:\\Musik\\Äpfel und Birnen.mp3", "C:/Musik/Äpfel und Birnen.mp3", "c:/musik/äpfel und birnen.MP3",
        "/m/Straße/ÿ.mp3",                  "/M/STRASSE/Ÿ.MP3",             "/m/Song.mp3",
        "/m/song.mp3",                      "/m/SONG.MP3",                  "a",
        "A",                                "",                             "abcdefghijklmnop\\q",
        "abcdefghijklmnop/q",               "C:abcdefghijklmn\\q",        "C:abcdefghijklmn/q",
        "abcdefgh\xFFijklmnop",            "abcdefgh\xFEijklmnop",        "/m/AC\\DC.mp3",
        "/m/AC/DC.mp3",                     "\\\\nas\\m\\x",        "//nas/m/x",
        "/m/\xE9t\xE9.mp3",               "/m/\xEF\xBF\xBDt\xE9.mp3", "1234567\\",
        "1234567/",
    };
    for (const std::string& a : paths) {
        EXPECT_EQ(rh::nativePathHash(a), rh::pathBytesHash(rh::nativePath(a))) << a;
        for (const std::string& b : paths) {
            if (rh::nativePath(a) == rh::nativePath(b))
                EXPECT_EQ(rh::nativePathHash(a), rh::nativePathHash(b)) << a << " | " << b;
            else
                EXPECT_NE(rh::nativePathHash(a), rh::nativePathHash(b)) << a << " | " << b;
        }
    }
}

// Builds one owned record per path and passes the raw pointers to findDuplicateRows; the result
// holds one byte per row, 1 for a row to remove.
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
    // Rows 0, 2 and 4 name one file once slashes are made alike, so rows 0 and 2 are flagged and
    // the last, row 4, stays.
    EXPECT_EQ(duplicatesOf({"C:\\a.mp3", "/x/b.mp3", "C:/a.mp3", "/x/c.mp3", "C:\\a.mp3"}),
              (std::vector<uint8_t> {1, 0, 1, 0, 0}));
    // An empty list gives an empty result.
    EXPECT_EQ(duplicatesOf({}), std::vector<uint8_t> {});
}

TEST(DuplicateRows, FilesThatDifferOnlyInCaseOrBackslashAllStay)
{
    // On Linux these are distinct files; only the real repeat goes.
    EXPECT_EQ(duplicatesOf({"/m/Song.mp3", "/m/song.mp3", "/m/SONG.MP3", "/m/AC\\DC.mp3", "/m/AC/DC.mp3",
                            "/m/ß.mp3", "/m/SS.mp3", "/m/song.mp3"}),
              (std::vector<uint8_t> {0, 1, 0, 0, 0, 0, 0, 0}));
    // With a drive letter too, case is not folded, so both rows stay.
    EXPECT_EQ(duplicatesOf({"C:\\Musik\\a.mp3", "c:\\musik\\A.MP3"}), (std::vector<uint8_t> {0, 0}));
}

TEST(DuplicateRows, PathsAreComparedAfterTheSubstitution)
{
    CProjektData params;
    params.add("D:\\Audio", "/home/me/Audio", true);
    // The D:\Audio prefix is matched here despite its case: row 0 becomes /home/me/Audio/a.mp3,
    // equal to row 1, and is flagged. B.mp3 and b.mp3 differ in case, and row 4 keeps its
    // backslash, so both of those pairs stay.
    EXPECT_EQ(duplicatesOf({"d:\\audio\\a.mp3", "/home/me/Audio/a.mp3", "/home/me/audio/b.mp3",
                            "d:\\audio\\B.mp3", "/home/me/Audio\\c.mp3", "d:\\audio\\c.mp3"},
                           params),
              (std::vector<uint8_t> {1, 0, 0, 0, 0, 0}));
}

TEST(DuplicateRows, LongListsFindEveryRepeat)
{
    std::vector<std::string> paths;
    std::vector<uint8_t> expected;
    // Each row with i % 7 == 3 names file i + 1, the same file as the next row; for example row 3
    // names Lied 4 like row 4. Row i + 1 itself never has remainder 3, so it stays.
    for (int i = 0; i < 250000; ++i) {
        const bool repeat = i % 7 == 3;
        const int file = repeat ? i + 1 : i;
        paths.push_back("C:\\Musik\\Ordner " + std::to_string(file % 100) + "\\Lied " + std::to_string(file) + ".mp3");
        expected.push_back(repeat ? 1 : 0); // the next row names the same file
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing all 250000 values.
    EXPECT_TRUE(duplicatesOf(paths) == expected);
}

} // namespace
