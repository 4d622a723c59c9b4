// The pool against workers that misbehave: every answer must reach its own file, whatever a
// worker sends, and a failing worker must cost at most the file it was reading.
#include "core/audio/ReaderPool.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

using namespace rh;

namespace {

ReaderPool::Options misbehavingWorkers(int workers)
{
    ReaderPool::Options options;
    options.workers = workers;
    options.timeout = std::chrono::milliseconds(3000);
    options.workerProgram = RILLENHOF_SOURCE_DIR "/tests/support/misbehaving_reader.py";
    ::setenv("RILLENHOF_REAL_READER", siblingProgram("rillenhof-reader").c_str(), 1);
    return options;
}

// What the pool answered for each request: the title read, "" for unreadable, absent for none.
using Titles = std::map<size_t, std::string>;

Titles readTitles(ReaderPool& pool, const std::vector<std::string>& paths)
{
    std::vector<ReaderRequest> requests;
    for (const std::string& p : paths)
        requests.push_back({ReaderOp::Mp3Record, p});
    Titles titles;
    pool.runAll(requests, [&](size_t i, std::optional<ReaderAnswer> a) {
        EXPECT_LT(i, paths.size());
        EXPECT_EQ(titles.count(i), 0u) << "second answer for " << paths[i];
        titles[i] = a && a->ok ? a->fields.titel : "";
    });
    return titles;
}

std::string stem(const std::string& path)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

class ReaderPoolFaults : public ::testing::Test {
protected:
    void SetUp() override { m_audio = rhtest::readFile(rhtest::makeMp3(m_dir, "base.mp3", {"-b", "64"}, 0.3)); }
    // An MP3 whose title is its own name.
    std::string file(const std::string& name) { return rhtest::mp3WithTitle(m_dir, name + ".mp3", m_audio, name); }

    rhtest::TempDir m_dir;
    std::string m_audio;
};

} // namespace

TEST_F(ReaderPoolFaults, EveryAnswerReachesItsOwnFileWhateverAWorkerSends)
{
    const std::vector<std::string> faults = {"extra-1", "garbled-1", "wrongseq-1", "exit-1", "extra-2", "garbled-2"};
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        paths.push_back(file("lied-" + std::to_string(i)));
        if (i % 6 == 2 && static_cast<size_t>(i / 6) < faults.size())
            paths.push_back(file(faults[static_cast<size_t>(i / 6)]));
    }
    ReaderPool pool(misbehavingWorkers(2));
    const Titles titles = readTitles(pool, paths);
    ASSERT_EQ(titles.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string name = stem(paths[i]);
        if (name.rfind("garbled-", 0) == 0 || name.rfind("wrongseq-", 0) == 0)
            EXPECT_EQ(titles.at(i), "") << name; // its answers cannot be trusted
        else
            EXPECT_EQ(titles.at(i), name); // read, and no other file's answer
    }
    // The pool is in step afterwards: a fresh run gets its own answers only.
    EXPECT_EQ(readTitles(pool, {file("danach")}), (Titles {{0, "danach"}}));
}

// Workers get many requests at once; a stop must not wait until they have read them all.
TEST_F(ReaderPoolFaults, AStopDoesNotWaitForTheRequestsQueuedInTheWorkers)
{
    ::setenv("FAKE_READER_DELAY", "0.05", 1);
    const std::string log = m_dir.file("answered.log");
    ::setenv("FAKE_READER_LOG", log.c_str(), 1);
    const std::string song = file("lied");
    ReaderPool pool(misbehavingWorkers(2));
    std::vector<ReaderRequest> requests(200, ReaderRequest {ReaderOp::Mp3Record, song});
    size_t answered = 0;
    pool.runAll(requests, [&](size_t, std::optional<ReaderAnswer>) { ++answered; }, [&] { return answered >= 2; });
    ::unsetenv("FAKE_READER_DELAY");
    ::unsetenv("FAKE_READER_LOG");
    EXPECT_GE(answered, 2u);
    EXPECT_LE(answered, 12u);
    // The workers still reading were ended: the queued requests were never read.
    EXPECT_EQ(readTitles(pool, {file("danach")}), (Titles {{0, "danach"}}));
    std::istringstream lines(rhtest::readFile(log));
    size_t readByWorkers = 0;
    for (std::string line; std::getline(lines, line);)
        readByWorkers += line == "lied.mp3" ? 1 : 0;
    EXPECT_LE(readByWorkers, 16u);
}

TEST_F(ReaderPoolFaults, AnExceptionInTheCallbackLeavesNoAnswerForALaterCall)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
        paths.push_back(file("lied-" + std::to_string(i)));
    std::vector<ReaderRequest> requests;
    for (const std::string& p : paths)
        requests.push_back({ReaderOp::Mp3Record, p});
    ReaderPool pool(misbehavingWorkers(2));
    EXPECT_THROW(pool.runAll(requests, [](size_t, std::optional<ReaderAnswer>) { throw std::runtime_error("weg"); }),
                 std::runtime_error);
    EXPECT_FALSE(pool.busy());
    EXPECT_EQ(readTitles(pool, {file("danach")}), (Titles {{0, "danach"}}));
}

TEST_F(ReaderPoolFaults, ACallFromInsideARunningCallIsRefused)
{
    ReaderPool pool(misbehavingWorkers(2));
    const std::string outer = file("aussen");
    int nestedAnswers = 0;
    bool nestedRan = true;
    const auto titles = readTitles(pool, {outer});
    pool.runAll({{ReaderOp::Mp3Record, outer}}, [&](size_t, std::optional<ReaderAnswer>) {
        EXPECT_TRUE(pool.busy());
        EXPECT_FALSE(pool.call({ReaderOp::Ping, ""}));
        nestedRan = pool.runAll({{ReaderOp::Ping, ""}}, [&](size_t, std::optional<ReaderAnswer>) { ++nestedAnswers; });
    });
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(nestedAnswers, 0);
    EXPECT_EQ(titles, (Titles {{0, "aussen"}}));
    EXPECT_TRUE(pool.call({ReaderOp::Ping, ""}));
}

// The real workers over thousands of files, with copies of a file whose broken compressed tag
// frame upsets the tag library in between: every file that can be read gets its own title.
TEST_F(ReaderPoolFaults, AScanWithHostileFilesInBetweenGivesEveryFileItsOwnTitle)
{
    const std::string hostile =
        rhtest::readFile(RILLENHOF_SHARED_DIR "/corpus/taglib/tests/data/compressed_id3_frame_invalid.mp3");
    if (hostile.empty())
        GTEST_SKIP() << "no corpus";
    std::vector<std::string> paths;
    for (int i = 0; i < 2000; ++i) {
        paths.push_back(file("lied-" + std::to_string(i)));
        if (i % 10 == 5)
            paths.push_back(m_dir.write("boese-" + std::to_string(i) + ".mp3", hostile));
    }
    ReaderPool::Options options;
    options.workers = 2;
    ReaderPool pool(options);
    const Titles titles = readTitles(pool, paths);
    ASSERT_EQ(titles.size(), paths.size());
    size_t wrong = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string name = stem(paths[i]);
        const bool mine = name.rfind("lied-", 0) == 0 ? titles.at(i) == name : titles.at(i).rfind("lied-", 0) != 0;
        wrong += mine ? 0 : 1;
        EXPECT_TRUE(mine) << name << " got \"" << titles.at(i) << "\"";
        if (wrong > 5)
            break;
    }
}
