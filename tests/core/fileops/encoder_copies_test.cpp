#include "core/fileops/EncoderCopies.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr std::time_t kDay = 24 * 60 * 60;

// A file whose modification time lies `age` seconds before `now`.
std::string fileAged(const rhtest::TempDir& dir, const std::string& name, std::time_t now, std::time_t age)
{
    const std::string path = dir.write(name, "x");
    const timespec times[2] = {{now - age, 0}, {now - age, 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
}

} // namespace

TEST(EncoderCopies, OnlyOldCopiesOfOurOwnAreDeleted)
{
    rhtest::TempDir dir;
    // The 1st of a month: by day of month and hour alone a copy of a month ago would look new.
    const std::time_t now = 1767225600; // 2026-01-01 00:00 UTC
    const std::string fourDays = fileAged(dir, "rhenc{A}.exe", now, 4 * kDay + 1);
    const std::string monthOld = fileAged(dir, "RHENC{B}.EXE", now, 31 * kDay);
    const std::string yesterday = fileAged(dir, "rhenc{C}.exe", now, kDay);
    const std::string fiveDays = fileAged(dir, "rhenc{D}.exe", now, 5 * kDay);
    const std::string sixDays = fileAged(dir, "rhenc{E}.exeold", now, 6 * kDay);
    const std::string otherName = fileAged(dir, "lame{F}.exe", now, 30 * kDay);
    const std::string otherExt = fileAged(dir, "rhenc{G}.txt", now, 30 * kDay);
    const std::string inSubfolder = fileAged(dir, "sub/rhenc{H}.exe", now, 30 * kDay);

    EXPECT_EQ(rh::removeOldEncoderCopies(dir.str(), "rhenc", ".exe", now), 2);
    EXPECT_FALSE(fs::exists(monthOld));
    EXPECT_FALSE(fs::exists(sixDays));
    for (const std::string& kept : {fourDays, yesterday, fiveDays, otherName, otherExt, inSubfolder})
        EXPECT_TRUE(fs::exists(kept)) << kept;
}
