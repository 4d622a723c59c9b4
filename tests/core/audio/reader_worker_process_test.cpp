// Reader worker processes as processes: they die with the program, have a CPU backstop, sit in
// a process group of their own, cost no file when they die idle and never hold up the program.
#include "core/audio/ReaderPool.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace rh;

namespace {

// The real worker behind a script that notes its process id (exec keeps it); `afterEnd` runs
// once the worker has left (e.g. to stay alive although the connection is closed).
std::string pidNotingWorker(const rhtest::TempDir& dir, const std::string& afterEnd = "")
{
    const std::string real = siblingProgram("rillenhof-reader");
    const std::string script = dir.write("worker.sh",
        "#!/bin/bash\necho $$ >> \"" + dir.file("pids") + "\"\n"
        + (afterEnd.empty() ? "exec \"" + real + "\" \"$@\"\n" : "\"" + real + "\"\n" + afterEnd + "\n"));
    ::chmod(script.c_str(), 0755);
    return script;
}

pid_t lastPid(const rhtest::TempDir& dir)
{
    std::istringstream in(rhtest::readFile(dir.file("pids")));
    pid_t pid = 0, p = 0;
    while (in >> p)
        pid = p;
    return pid;
}

// Gone, or a zombie nobody reaps yet (the process is dead either way).
bool isDead(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const size_t close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

bool becomesDead(pid_t pid)
{
    for (int i = 0; i < 500 && !isDead(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return isDead(pid);
}

ReaderPool::Options oneWorker(const std::string& program)
{
    ReaderPool::Options options;
    options.workers = 1;
    options.workerProgram = program;
    return options;
}

} // namespace

TEST(ReaderWorkerProcess, HasACpuBackstopAndAProcessGroupOfItsOwn)
{
    rhtest::TempDir dir;
    ReaderPool pool(oneWorker(pidNotingWorker(dir)));
    ASSERT_TRUE(pool.call({ReaderOp::Ping, ""}));
    const pid_t pid = lastPid(dir);
    ASSERT_GT(pid, 0);
    const std::string limits = rhtest::readFile("/proc/" + std::to_string(pid) + "/limits");
    const size_t cpu = limits.find("Max cpu time");
    ASSERT_NE(cpu, std::string::npos);
    std::istringstream row(limits.substr(cpu + 12));
    std::string soft;
    row >> soft;
    EXPECT_NE(soft, "unlimited");
    EXPECT_EQ(::getpgid(pid), pid); // a terminal's Ctrl-C goes to the program alone
}

TEST(ReaderWorkerProcess, ADeadIdleWorkerIsReplacedWithoutLosingTheNextFile)
{
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "a.mp3", {"-b", "64"}, 0.3);
    ReaderPool pool(oneWorker(pidNotingWorker(dir)));
    ASSERT_TRUE(pool.call({ReaderOp::Mp3Record, mp3}));
    const pid_t first = lastPid(dir);
    ::kill(first, SIGKILL);
    ASSERT_TRUE(becomesDead(first));
    const auto answer = pool.call({ReaderOp::Mp3Record, mp3});
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok);
    EXPECT_NE(lastPid(dir), first);
}

TEST(ReaderWorkerProcess, DiesWithTheProgramEvenWhenStopped)
{
    rhtest::TempDir dir;
    const std::string program = pidNotingWorker(dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) { // the "program": starts a worker, then waits to be killed
        ReaderPool pool(oneWorker(program));
        pool.call({ReaderOp::Ping, ""});
        std::ofstream(dir.file("ready")) << "1";
        ::pause();
        ::_exit(0);
    }
    struct stat st {};
    for (int i = 0; i < 500 && ::stat(dir.file("ready").c_str(), &st) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const pid_t worker = lastPid(dir);
    ASSERT_GT(worker, 0);
    ::kill(worker, SIGSTOP); // a worker that cannot notice its connection closing
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const bool dead = becomesDead(worker);
    if (!dead)
        ::kill(worker, SIGKILL);
    EXPECT_TRUE(dead);
}

TEST(ReaderWorkerProcess, ThePoolDoesNotWaitForAWorkerThatWillNotLeave)
{
    rhtest::TempDir dir;
    auto pool = std::make_unique<ReaderPool>(oneWorker(pidNotingWorker(dir, "exec sleep 3600")));
    ASSERT_TRUE(pool->call({ReaderOp::Ping, ""}));
    const pid_t pid = lastPid(dir);
    auto ended = std::async(std::launch::async, [&] { pool.reset(); });
    const bool done = ended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!done)
        ::kill(pid, SIGKILL); // let the old pool's destructor return
    ended.wait();
    EXPECT_TRUE(done);
    EXPECT_TRUE(isDead(pid));
}
