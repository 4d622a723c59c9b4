// The settings file shared by several processes, and file names that are not UTF-8.
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsRecentFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using rh::Profile;

// Two forked processes each write 120 keys of their own to one file, and each write goes to the
// shared file. The parent then counts the keys that did not end up there.
TEST(SettingsFile, TwoProcessesWritingAtOnceKeepEveryKey)
{
    rhtest::TempDir dir;
    const std::string path = dir.file("Rillenhof/Rillenhof.ini");
    constexpr int kKeys = 120;
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // In the child: it writes through its own Profile and reports through its exit status.
        // _exit skips atexit handlers, so the test framework does not also shut down inside the
        // child.
        if (pid == 0) {
            Profile p(path);
            bool all = true;
            for (int i = 0; i < kKeys; ++i)
                all = p.writeInt("Zaehler", "w" + std::to_string(w) + "-" + std::to_string(i), i) && all;
            ::_exit(all ? 0 : 1);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Profile p(path);
    int missing = 0;
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kKeys; ++i)
            missing += p.getInt("Zaehler", "w" + std::to_string(w) + "-" + std::to_string(i), -1) != i ? 1 : 0;
    EXPECT_EQ(missing, 0);
}

TEST(SettingsFile, ARecentProjectWhoseNameIsNotUtf8CanBeOpenedAgain)
{
    rhtest::TempDir dir;
    const std::string path = dir.file("Rillenhof.ini");
    // The first name holds a raw 8-bit byte that is not UTF-8; the second is valid UTF-8.
    const std::vector<std::string> files = {"/home/u/M\xFCsik.rhof", "/home/u/Grüße.rhof"};
    {
        Profile p(path);
        ASSERT_TRUE(rh::writeRecentFiles(p, files));
        ASSERT_TRUE(p.writeString("Rillenhof", "Version", "2")); // a later write keeps the bytes too
    }
    const Profile again(path);
    EXPECT_EQ(rh::readRecentFiles(again), files);
}
