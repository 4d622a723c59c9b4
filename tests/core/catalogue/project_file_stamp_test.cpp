// The stamp of a project file and the name a save goes to when the file changed meanwhile.
#include "core/catalogue/ProjectFileStamp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

TEST(ProjectFileStamp, ChangedOnlyWhenAnotherFileOrOtherContentIsThere)
{
    rhtest::TempDir dir;
    const std::string path = dir.write("p.rhof", "eins");
    const rh::ProjectFileStamp loaded = rh::ProjectFileStamp::of(path);
    EXPECT_TRUE(loaded.exists);
    EXPECT_FALSE(rh::changedSince(path, loaded));

    // A save as programs do it: a new file renamed over the old one.
    const std::string other = dir.write("neu.tmp", "zwei");
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    EXPECT_TRUE(rh::changedSince(path, loaded));

    // Gone: nothing would be lost by a save. Not there when read, there now: changed.
    fs::remove(path);
    EXPECT_FALSE(rh::changedSince(path, loaded));
    const rh::ProjectFileStamp none = rh::ProjectFileStamp::of(path);
    EXPECT_FALSE(none.exists);
    dir.write("p.rhof", "von woanders");
    EXPECT_TRUE(rh::changedSince(path, none));
}

TEST(ProjectFileStamp, ConflictNameIsBesideAndNeverTaken)
{
    rhtest::TempDir dir;
    const std::string path = dir.write("Meine Musik.rhof", "x");
    const std::time_t when = 1800000000;
    const std::string first = rh::conflictSavePath(path, when);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(path).parent_path());
    const std::string name = fs::path(first).filename().string();
    EXPECT_TRUE(name.starts_with("Meine Musik (Rillenhof-Konflikt ")) << name;
    EXPECT_TRUE(name.ends_with(").rhof")) << name;
    EXPECT_FALSE(fs::exists(first));

    dir.write(fs::path(first).filename().string(), "schon da");
    const std::string second = rh::conflictSavePath(path, when);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.ends_with(" 2).rhof")) << second;
    EXPECT_FALSE(fs::exists(second));
}
