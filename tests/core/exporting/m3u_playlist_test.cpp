// The M3U playlist: real paths (substituted, native), CR LF, and paths that cannot be a line.
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/exporting/M3uPlaylist.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameter maps the prefix "C:\\Musik" to "/srv/musik", and the backslashes become '/'. So
// "C:\\Musik\\Rock\\a.mp3" is written as "/srv/musik/Rock/a.mp3". A path outside the prefix stays
// as it is. The null row gives no line, so the count is 2.
TEST(M3uPlaylist, WritesSubstitutedNativePathsWithCrLf)
{
    rhtest::TempDir dir;
    CProjektData params;
    params.add("C:\\Musik", "/srv/musik", true);
    CListData a("C:\\Musik\\Rock\\a.mp3"), b("/home/x/b.mp3");
    const std::vector<const CListData*> rows = {&a, nullptr, &b};
    rh::NullProgress progress;
    const std::string path = dir.file("liste.m3u");
    const rh::PlaylistOutcome done = rh::writeM3uPlaylist(path, rows, params, progress);
    ASSERT_TRUE(done.ok) << done.error;
    EXPECT_EQ(done.lines, 2);
    EXPECT_EQ(rhtest::readFile(path), "/srv/musik/Rock/a.mp3\r\n/home/x/b.mp3\r\n");
}

// A path holding LF or CR would break into two playlist lines. Both are left out and returned in
// skipped in row order, and the write still counts as a success.
TEST(M3uPlaylist, PathWithLineBreakIsSkippedAndReported)
{
    rhtest::TempDir dir;
    CListData a("/m/a.mp3"), bad("/m/zwei\nZeilen.mp3"), cr("/m/cr\r.mp3"), b("/m/b.mp3");
    const std::vector<const CListData*> rows = {&a, &bad, &cr, &b};
    rh::NullProgress progress;
    const std::string path = dir.file("liste.m3u");
    const rh::PlaylistOutcome done = rh::writeM3uPlaylist(path, rows, CProjektData {}, progress);
    ASSERT_TRUE(done.ok);
    EXPECT_EQ(rhtest::readFile(path), "/m/a.mp3\r\n/m/b.mp3\r\n");
    EXPECT_EQ(done.skipped, (std::vector<std::string> {"/m/zwei\nZeilen.mp3", "/m/cr\r.mp3"}));
}

// With no rows, an existing playlist is replaced by an empty file. Writing into a missing folder,
// or onto the folder itself, fails with an error text. The file beside them is not touched.
TEST(M3uPlaylist, NoRowsGiveAnEmptyFileAndAFailureKeepsTheOldOne)
{
    rhtest::TempDir dir;
    rh::NullProgress progress;
    const std::string path = dir.write("liste.m3u", "alt\r\n");
    ASSERT_TRUE(rh::writeM3uPlaylist(path, {}, CProjektData {}, progress).ok);
    EXPECT_EQ(rhtest::readFile(path), "");

    const std::string kept = dir.write("bleibt.m3u", "alt\r\n");
    const rh::PlaylistOutcome failed = rh::writeM3uPlaylist(dir.file("fehlt/liste.m3u"), {}, CProjektData {}, progress);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    const rh::PlaylistOutcome overFolder = rh::writeM3uPlaylist(dir.str(), {}, CProjektData {}, progress);
    EXPECT_FALSE(overFolder.ok);
    EXPECT_EQ(rhtest::readFile(kept), "alt\r\n");
}

} // namespace
