#include "core/audio/ReaderPool.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rh;

namespace {

// A stand-in worker that crashes on its start as often as the file "crash-now" says, or hangs
// once, to show the pool survives.
std::string writeFakeWorker(const rhtest::TempDir& dir, const std::string& realWorker)
{
    const std::string crash = dir.file("crash-now");
    const std::string script = dir.write("fake-worker.sh",
        "#!/bin/bash\n"
        "if [ -e \"" + crash + "\" ]; then n=$(cat \"" + crash + "\"); "
        "if [ \"$n\" -gt 1 ]; then echo $((n - 1)) > \"" + crash + "\"; else rm -f \"" + crash + "\"; fi; exit 3; fi\n"
        "if [ -e \"" + dir.file("hang-now") + "\" ]; then rm -f \"" + dir.file("hang-now") + "\"; sleep 30; fi\n"
        "exec \"" + realWorker + "\" \"$@\"\n");
    chmod(script.c_str(), 0755);
    return script;
}

} // namespace

TEST(ReaderPool, ReadsManyFilesOverAllWorkersAndReportsUnreadableOnes)
{
    rhtest::TempDir dir;
    std::vector<ReaderRequest> requests;
    const std::string mp3 = rhtest::makeMp3(dir, "a.mp3", {"-b", "96"}, 1.0);
    for (int i = 0; i < 12; ++i)
        requests.push_back({ReaderOp::Mp3Record, i % 3 == 2 ? dir.file("fehlt.mp3") : mp3});

    ReaderPool::Options options;
    options.workers = 2;
    ReaderPool pool(options);
    std::vector<int> state(requests.size(), 0); // 1 read, 2 unreadable
    pool.runAll(requests, [&](size_t i, std::optional<ReaderAnswer> a) {
        ASSERT_TRUE(a) << "worker lost";
        state[i] = a->ok ? 1 : 2;
        if (a->ok) {
            EXPECT_EQ(a->fields.bitRate, 96);
        }
    });
    for (size_t i = 0; i < state.size(); ++i)
        EXPECT_EQ(state[i], i % 3 == 2 ? 2 : 1) << i;
}

TEST(ReaderPool, CrashedOrHungWorkerLosesOnlyItsFile)
{
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "a.mp3", {"-b", "64"}, 1.0);
    ReaderPool::Options options;
    options.workers = 1;
    options.timeout = std::chrono::milliseconds(1500);
    options.workerProgram = writeFakeWorker(dir, siblingProgram("rillenhof-reader"));
    // Each pool starts its worker on first use; the marker files make that start misbehave.
    // A worker that dies may have died of something else: the file gets one more try.
    dir.write("crash-now", "1");
    ReaderPool crashingOnce(options);
    EXPECT_TRUE(crashingOnce.call({ReaderOp::Mp3Record, mp3}));
    dir.write("crash-now", "2");
    ReaderPool crashing(options);
    EXPECT_FALSE(crashing.call({ReaderOp::Mp3Record, mp3}));   // crashed twice: unreadable
    EXPECT_TRUE(crashing.call({ReaderOp::Mp3Record, mp3}));    // a fresh worker goes on
    dir.write("hang-now", "");
    ReaderPool hanging(options);
    EXPECT_FALSE(hanging.call({ReaderOp::Mp3Record, mp3}));    // timed out: unreadable
    const auto again = hanging.call({ReaderOp::Mp3Record, mp3});
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->ok);
}

TEST(ReaderPool, StopsHandingOutWorkWhenAskedTo)
{
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "a.mp3", {"-b", "64"}, 1.0);
    std::vector<ReaderRequest> requests(200, ReaderRequest{ReaderOp::Mp3Record, mp3});
    ReaderPool::Options options;
    options.workers = 2;
    ReaderPool pool(options);
    size_t answered = 0;
    pool.runAll(requests, [&](size_t, std::optional<ReaderAnswer>) { ++answered; },
                [&] { return answered >= 5; });
    EXPECT_GE(answered, 5u);
    EXPECT_LT(answered, 200u);
}

TEST(ReaderPool, MissingWorkerProgramGivesNoAnswerInsteadOfHanging)
{
    ReaderPool::Options options;
    options.workerProgram = "/nonexistent/rillenhof-reader";
    ReaderPool pool(options);
    EXPECT_FALSE(pool.call({ReaderOp::Ping, ""}));
}
