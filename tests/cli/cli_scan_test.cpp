// rillenhof-cli scan: its exit codes and Ctrl-C.
#include "core/audio/ReaderPool.h"
#include "core/catalogue/ProjectReader.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// posix_spawn is handed the test's own environment, so the child inherits the reader variables set
// just before it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using rhtest::TempDir;

// Counts newline characters, here the answers written to the reader's log.
size_t lineCount(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Reads the project back through the library rather than the CLI and counts its rows; a failed
// read adds a test failure.
size_t recordsIn(const std::string& project)
{
    rh::NullProgress progress;
    const auto read = rh::readProjectFile(project, {}, progress);
    EXPECT_TRUE(read.ok()) << read.message;
    return read.records.size();
}

} // namespace

TEST(CliScan, EndsWithThreeWhenFilesWereUnreadable)
{
    TempDir dir;
    // 5000 'x' bytes under an .mp3 name, which cannot be read as audio; the scan still saves the
    // good file's row but ends with 3 and names the bad one.
    dir.write("musik/kaputt.mp3", std::string(5000, 'x'));
    rhtest::makeMp3(dir, "musik/gut.mp3", {"-b", "64"}, 0.3);
    const std::string project = dir.file("p.rhof");
    const auto first = rhtest::runCli({"scan", dir.file("musik"), "-o", project, "--typen", "mp3"});
    EXPECT_EQ(first.exitCode, 3) << first.err;
    EXPECT_NE(first.err.find(dir.file("musik/kaputt.mp3")), std::string::npos) << first.err;
    EXPECT_EQ(recordsIn(project), 1u);

    // With the bad file gone, a scan into the same output ends with 0.
    fs::remove(dir.file("musik/kaputt.mp3"));
    const auto again = rhtest::runCli({"scan", dir.file("musik"), "-o", project, "--typen", "mp3"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// Ctrl-C in the terminal goes to the command's process group: the scan stops handing out
// files, keeps those read and saves them, and ends with 130.
TEST(CliScan, CtrlCKeepsWhatWasReadAndEndsWith130)
{
    TempDir dir;
    const std::string audio = rhtest::readFile(rhtest::makeMp3(dir, "base.mp3", {"-b", "64"}, 0.3));
    // Sixty files, each read with a delay, so that the scan is still running when the signal
    // arrives.
    const int fileCount = 60;
    for (int i = 0; i < fileCount; ++i)
        rhtest::mp3WithTitle(dir, "musik/lied-" + std::to_string(i) + ".mp3", audio, "Lied " + std::to_string(i));
    const std::string log = dir.file("answered");
    ::setenv("RILLENHOF_READER", RILLENHOF_SOURCE_DIR "/tests/support/misbehaving_reader.py", 1);
    ::setenv("RILLENHOF_REAL_READER", rh::siblingProgram("rillenhof-reader").c_str(), 1);
    ::setenv("FAKE_READER_DELAY", "0.05", 1);
    ::setenv("FAKE_READER_LOG", log.c_str(), 1);

    const std::string project = dir.file("p.rhof");
    const std::string cli = RILLENHOF_CLI;
    std::vector<std::string> args = {cli, "scan", dir.file("musik"), "-o", project};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout and stderr go to files so that stderr can be checked for being empty afterwards.
    posix_spawn_file_actions_addopen(&actions, 1, dir.file("out").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("err").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Process group 0 with POSIX_SPAWN_SETPGROUP puts the child into a new group whose id is its
    // pid, so kill(-pid, ...) reaches the child and that group but not the test itself.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, cli.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // The variables are removed once the child has them, so that later tests use the usual reader.
    for (const char* name : {"RILLENHOF_READER", "RILLENHOF_REAL_READER", "FAKE_READER_DELAY", "FAKE_READER_LOG"})
        ::unsetenv(name);
    ASSERT_EQ(rc, 0);

    // Waits at most 1500 × 20 ms = 30 s for the log to hold four lines before sending SIGINT,
    // which is why at least four rows are expected to be kept.
    for (int i = 0; i < 1500 && lineCount(rhtest::readFile(log)) < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(-pid, SIGINT); // as a terminal does
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The CLI must catch SIGINT and exit normally; being killed by the signal fails here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130) << rhtest::readFile(dir.file("err"));
    const size_t kept = recordsIn(project);
    EXPECT_GE(kept, 4u);
    EXPECT_LT(kept, static_cast<size_t>(fileCount));
    EXPECT_EQ(rhtest::readFile(dir.file("err")), ""); // files not read are not unreadable
    // No .tmp file is left in the folder, so the save finished what it began.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}
