// The walk of "Abgleichen": the files of the chosen types under the folders, each once.
#include "core/audio/AudioScan.h"
#include "core/sync/FolderSnapshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A set ignores the order of the walk, so the comparisons hold whatever order files() lists them
// in.
std::set<std::string> pathsOf(const rh::FolderSnapshot& s)
{
    std::set<std::string> paths;
    for (const auto& f : s.files())
        paths.insert(f.path);
    return paths;
}

TEST(FolderSnapshot, ListsTheChosenTypesBelowTheFoldersWithSizeAndTime)
{
    rhtest::TempDir dir;
    dir.write("m/a.mp3", "12345");
    dir.write("m/sub/tief/b.MP3", "1");
    dir.write("m/c.txt", "x");
    dir.write("m/d.wav", "x");
    dir.write("m/ohne", "x");
    ::mkfifo(dir.file("m/rohr.mp3").c_str(), 0600); // never opened, never listed
    // The link points back to m; b.MP3 still appears exactly once, so the loop yields no extra
    // entries.
    fs::create_directory_symlink(dir.file("m"), dir.file("m/sub/zurueck")); // a loop
    // Only one flag is set; the expected result shows it admits b.MP3 as well as a.mp3 and leaves
    // out c.txt, d.wav, the file without an extension and the fifo.
    rh::FileTypeChoice mp3Only {false, true, false, false, false};
    const auto snap = rh::FolderSnapshot::take({dir.file("m")}, rh::scanExtensions(mp3Only));
    EXPECT_TRUE(snap.complete());
    EXPECT_EQ(pathsOf(snap), (std::set<std::string> {dir.file("m/a.mp3"), dir.file("m/sub/tief/b.MP3")}));
    const long a = snap.find(dir.file("m/a.mp3"));
    ASSERT_GE(a, 0);
    struct stat st {};
    ::stat(dir.file("m/a.mp3").c_str(), &st);
    // 5 is the byte count of "12345"; modified is compared with the whole seconds stat reports.
    EXPECT_EQ(snap.files()[static_cast<size_t>(a)].size, 5u);
    EXPECT_EQ(snap.files()[static_cast<size_t>(a)].modified, st.st_mtim.tv_sec);
    // find gives -1 for any path the snapshot does not hold.
    EXPECT_EQ(snap.find(dir.file("m/c.txt")), -1);
}

TEST(FolderSnapshot, NestedFoldersGiveEachFileOnceAndCoverTheirPaths)
{
    rhtest::TempDir dir;
    dir.write("m/sub/b.mp3", "1");
    dir.write("m2/c.mp3", "1");
    // m/sub lies inside m, which is given with a trailing slash, so b.mp3 is listed once; m2 is
    // never chosen, so c.mp3 is not listed.
    const auto snap = rh::FolderSnapshot::take({dir.file("m/sub"), dir.file("m") + "/"}, rh::scanExtensions({}));
    EXPECT_EQ(snap.files().size(), 1u);
    // covers holds for any path under a chosen folder even if no file exists there, but not for
    // the folder itself or for m2, which only shares the prefix "m".
    EXPECT_TRUE(snap.covers(dir.file("m/x.mp3")));
    EXPECT_FALSE(snap.covers(dir.file("m2/c.mp3"))); // a sibling that starts alike
    EXPECT_FALSE(snap.covers(dir.file("m")));
}

TEST(FolderSnapshot, AStopEndsTheWalkIncomplete)
{
    rhtest::TempDir dir;
    for (int i = 0; i < 2100; ++i)
        dir.write("m/f" + std::to_string(i) + ".mp3", "");
    // The stop callback returns true from the start, and the snapshot then reports itself
    // incomplete.
    const auto snap = rh::FolderSnapshot::take({dir.file("m")}, rh::scanExtensions({}), [] { return true; });
    EXPECT_FALSE(snap.complete());
}

} // namespace
