// The batch runner with a stand-in encoder: how many run at once and in which order, what a
// cancel leaves behind, failed starts and useless outputs, names that are taken, log files.
#include "core/convert/ConversionRunner.h"
#include "support/AudioFixtures.h"
#include "support/FakeEncoder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using rhtest::FakeEncoder;
using rhtest::FakeMode;

namespace {

class ConversionRunnerTest : public ::testing::Test {
protected:
    // Both folders are made before each test; outputFolder lists "ziel", so that folder must
    // exist.
    ConversionRunnerTest()
    {
        fs::create_directories(m_dir.file("quelle"));
        fs::create_directories(m_dir.file("ziel"));
    }

    // A valid MP3 for the stand-in to write as its output (made once per test).
    std::string fixture()
    {
        // The MP3 is made only on first use and then cached in m_fixture, so tests that never call
        // fixture() skip making it.
        if (m_fixture.empty())
            m_fixture = rhtest::makeMp3(m_dir, "fixture.mp3", {"-b", "64"}, 0.5);
        return m_fixture;
    }

    // `count` entries, each with a source of its own and output "ziel/<name>.MP3".
    rh::ConversionJob job(int count, int threads, const std::string& sameName = {})
    {
        rh::ConversionJob j;
        j.threads = threads;
        for (int i = 0; i < count; ++i) {
            rh::ConversionEntry e;
            // Each entry gets its own source file of 20000 filler bytes, named s<i>.wav.
            e.source = m_dir.write("quelle/s" + std::to_string(i) + ".wav", std::string(20000, 'w'));
            // A non-empty sameName gives every entry the same output name, which lets a test check
            // how taken names are numbered.
            e.output = m_dir.file("ziel/" + (sameName.empty() ? "s" + std::to_string(i) : sameName) + ".MP3");
            e.arguments = {"-q", "5", "--tt", std::to_string(i)};
            j.entries.push_back(std::move(e));
        }
        return j;
    }

    std::set<std::string> outputFolder() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.file("ziel")))
            names.insert(entry.path().filename().string());
        return names;
    }

    static rh::RunnerOptions options(const std::string& encoder)
    {
        rh::RunnerOptions o;
        o.encoder = encoder;
        // These short intervals keep the timing-based tests quick.
        o.progressInterval = std::chrono::milliseconds(20);
        o.stopGrace = std::chrono::milliseconds(300);
        return o;
    }

    // The largest number of runs that overlapped.
    static int mostAtOnce(const std::vector<FakeEncoder::Event>& events)
    {
        // Walks the events in order, adding one for each start and subtracting one for each end.
        // For example, start, start, end, start gives 1, 2, 1, 2, so the result is 2.
        int now = 0, most = 0;
        for (const auto& e : events) {
            now += e.start ? 1 : -1;
            most = std::max(most, now);
        }
        return most;
    }

    rhtest::TempDir m_dir;
    std::string m_fixture;
};

TEST_F(ConversionRunnerTest, OneAtATimeRunsStrictlyInJobOrder)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0.05);
    rh::ConversionRunner runner(job(4, 1), options(fake.path()));
    runner.start();
    runner.wait();
    const auto events = fake.events();
    // Four jobs give four starts and four ends. With one thread they must alternate, so event i
    // belongs to job i/2: event 5, for instance, is the end of job 2.
    ASSERT_EQ(events.size(), 8u);
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].start, i % 2 == 0);
        EXPECT_EQ(events[i].index, static_cast<int>(i / 2));
    }
    EXPECT_TRUE(runner.failures().empty());
    EXPECT_EQ(outputFolder(), (std::set<std::string> {"s0.MP3", "s1.MP3", "s2.MP3", "s3.MP3"}));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(runner.outcome(i).ok);
        EXPECT_EQ(runner.progress(i), 100);
        EXPECT_EQ(rhtest::readFile(runner.outcome(i).output), rhtest::readFile(fixture()));
    }
}

TEST_F(ConversionRunnerTest, NeverMoreThanTheLimitAtOnceAndStartedInJobOrder)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0.3);
    rh::ConversionRunner runner(job(10, 3), options(fake.path()));
    runner.start();
    runner.wait();
    const auto events = fake.events();
    // Ten jobs give twenty events: a start and an end for each.
    ASSERT_EQ(events.size(), 20u);
    EXPECT_EQ(mostAtOnce(events), 3);
    // The first three go at once (their own order is the system's); every later one only
    // when enough earlier ones have ended, so the runs follow the job order.
    const auto starts = fake.starts();
    std::set<int> first;
    for (size_t i = 0; i < 3; ++i)
        first.insert(starts[i].index);
    EXPECT_EQ(first, (std::set<int> {0, 1, 2}));
    for (int index = 3; index < 10; ++index) {
        int endedBefore = 0;
        for (const auto& e : events) {
            if (e.start && e.index == index)
                break;
            endedBefore += e.start ? 0 : 1;
        }
        // With three slots, job n can start only after n - 2 earlier runs have ended. For example,
        // job 3 needs 1 end before it, and job 9 needs 7.
        EXPECT_GE(endedBefore, index - 2) << "job " << index;
    }
    EXPECT_EQ(runner.finishedCount(), 10);
    EXPECT_EQ(runner.runningCount(), 0);
}

TEST_F(ConversionRunnerTest, EncoderGetsTheArgumentsAsTheyAreAndAUtf8Locale)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0);
    rh::ConversionJob j = job(1, 1);
    // One argument holds spaces, quotes and "--tt". It must arrive as a single argv entry and not
    // be split.
    j.entries[0].arguments = {"--ta", "Grüße \"live\" --tt x", "--tt", "0"};
    rh::ConversionRunner runner(std::move(j), options(fake.path()));
    runner.start();
    runner.wait();
    const auto argv = fake.argv(0);
    // The recorded argv holds the entry's four arguments, then "-", then the temporary output
    // path.
    ASSERT_EQ(argv.size(), 6u);
    EXPECT_EQ(argv[1], "Grüße \"live\" --tt x");
    EXPECT_EQ(argv[4], "-");
    // The encoder writes a temporary file beside the output, which gets its name afterwards.
    EXPECT_EQ(fs::path(argv[5]).parent_path(), fs::path(m_dir.file("ziel")));
    EXPECT_NE(argv[5], runner.outcome(0).output);
    EXPECT_EQ(fake.locale(0), "C.UTF-8\n");
}

TEST_F(ConversionRunnerTest, CancelStopsEveryEncoderLeavesNothingAndStartsNoMore)
{
    for (FakeMode mode : {FakeMode::Hang, FakeMode::IgnoreTerm}) {
        rhtest::TempDir logs;
        const FakeEncoder fake(logs, mode);
        rh::ConversionRunner runner(job(6, 2), options(fake.path()));
        runner.start();
        // Waits until both slots are busy, so the cancel hits two live encoders.
        while (fake.starts().size() < 2 || runner.runningCount() < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // both have written a part
        runner.cancel();
        runner.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // anything still alive would start now

        const auto starts = fake.starts();
        // Only the two running jobs ever started. The cancel kept jobs 2 to 5 from starting, so
        // they stay Waiting.
        EXPECT_EQ(starts.size(), 2u);
        for (const auto& s : starts) // the whole process group is gone
            EXPECT_FALSE(FakeEncoder::groupRuns(s.pid)) << "pid " << s.pid;
        // The partial outputs the two encoders had written are removed.
        EXPECT_TRUE(outputFolder().empty());
        EXPECT_TRUE(runner.failures().empty()); // cancelled, not failed
        for (size_t i = 2; i < 6; ++i)
            EXPECT_EQ(runner.state(i), rh::EntryState::Waiting);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_TRUE(runner.outcome(i).cancelled);
    }
}

TEST_F(ConversionRunnerTest, AnEncoderThatCannotStartFailsEachJob)
{
    // The encoder path does not exist, so every one of the three entries fails, and each failure
    // gives a reason.
    rh::ConversionRunner runner(job(3, 2), options(m_dir.file("gibt-es-nicht")));
    runner.start();
    runner.wait();
    const auto failed = runner.failures();
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_NE(failed[0].reason.find("kann nicht gestartet werden"), std::string::npos) << failed[0].reason;
    EXPECT_TRUE(outputFolder().empty());
}

TEST_F(ConversionRunnerTest, OutputWithoutAudioIsDeletedAndListedDespiteExitCodeZero)
{
    const FakeEncoder fake(m_dir, FakeMode::Garbage);
    rh::ConversionJob j = job(2, 2);
    rh::ConversionJob wav = job(1, 1);
    wav.type = rh::OutputType::Wav;
    rh::ConversionRunner runner(std::move(j), options(fake.path()));
    runner.start();
    runner.wait();
    EXPECT_EQ(runner.failures().size(), 2u);
    rh::ConversionRunner wavRunner(std::move(wav), options(fake.path()));
    wavRunner.start();
    wavRunner.wait();
    ASSERT_EQ(wavRunner.failures().size(), 1u);
    // In both runs the useless outputs are deleted, not just listed.
    EXPECT_TRUE(outputFolder().empty());
}

TEST_F(ConversionRunnerTest, TakenNamesGetNumbersAndNothingIsReplaced)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0.1);
    // A file of the user already carries the name all three outputs want.
    m_dir.write("ziel/gleich.MP3", "gehört dem Benutzer");
    rh::ConversionRunner runner(job(3, 3, "gleich"), options(fake.path()));
    runner.start();
    runner.wait();
    EXPECT_TRUE(runner.failures().empty());
    // The three outputs get _1, _2 and _3, and the user's file keeps its content.
    EXPECT_EQ(outputFolder(), (std::set<std::string> {"gleich.MP3", "gleich_1.MP3", "gleich_2.MP3", "gleich_3.MP3"}));
    EXPECT_EQ(rhtest::readFile(m_dir.file("ziel/gleich.MP3")), "gehört dem Benutzer");
}

TEST_F(ConversionRunnerTest, OutputIntoTheSourceFolderUnderTheSourceNameLeavesTheSource)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0);
    rh::ConversionJob j = job(1, 1);
    // The source lies in the output folder under the very name the output would get.
    j.entries[0].source = m_dir.write("ziel/lied.MP3", std::string(30000, 's'));
    j.entries[0].output = j.entries[0].source;
    rh::ConversionRunner runner(std::move(j), options(fake.path()));
    runner.start();
    runner.wait();
    EXPECT_EQ(rhtest::readFile(m_dir.file("ziel/lied.MP3")), std::string(30000, 's'));
    // The output moves to a numbered name, so the source is not replaced.
    EXPECT_EQ(runner.outcome(0).output, m_dir.file("ziel/lied_1.MP3"));
}

TEST_F(ConversionRunnerTest, LogFileIsNewBeginsWithTheArgumentsAndNeverReplacesAUsersFile)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0);
    // The log is named after the output with ".txt". A user's file already has that name, so the
    // log becomes s0_1.txt.
    m_dir.write("ziel/s0.txt", "meine Notizen");
    rh::ConversionJob j = job(1, 1);
    j.log = true;
    j.entries[0].arguments = {"--tt", "0", "--ta", "Ein Name"};
    rh::ConversionRunner runner(std::move(j), options(fake.path()));
    runner.start();
    runner.wait();
    EXPECT_EQ(rhtest::readFile(m_dir.file("ziel/s0.txt")), "meine Notizen");
    EXPECT_EQ(runner.outcome(0).log, m_dir.file("ziel/s0_1.txt"));
    // The log starts with the arguments joined by spaces, and the argument that contains a space
    // is quoted.
    EXPECT_TRUE(rhtest::readFile(runner.outcome(0).log).starts_with("--tt 0 --ta \"Ein Name\"\n"))
        << rhtest::readFile(runner.outcome(0).log);
}

TEST_F(ConversionRunnerTest, PrivateFrameHookRunsBeforeTheFileIsNamedAndItsFailureIsListed)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0);
    rh::ConversionJob j = job(3, 1);
    // Entries 0 and 1 carry private data; entry 2 has none, so the hook is called twice.
    j.entries[0].privateTag.entries[0] = "Suchbegriff";
    j.entries[1].privateTag.entries[7] = "Zusatz";
    std::vector<std::string> written;
    rh::RunnerOptions o = options(fake.path());
    // The hook returns nullopt on success, or a reason that is listed as a failure.
    o.writePrivateFrame = [&](const std::string& path, const rh::CPrivateTag& tag) -> std::optional<std::string> {
        written.push_back(path);
        if (tag.entries[7] == "Zusatz")
            return std::string("kaputt");
        return std::nullopt;
    };
    rh::ConversionRunner runner(std::move(j), o);
    runner.start();
    runner.wait();
    ASSERT_EQ(written.size(), 2u); // not for the entry without private data
    // The hook gets the temporary file, not the final name.
    EXPECT_NE(written[0], runner.outcome(0).output);
    const auto failed = runner.failures();
    ASSERT_EQ(failed.size(), 1u);
    // The failure is listed under the entry's source path.
    EXPECT_EQ(failed[0].path, m_dir.file("quelle/s1.wav"));
    EXPECT_NE(failed[0].reason.find("kaputt"), std::string::npos);
    EXPECT_TRUE(fs::exists(runner.outcome(1).output)); // the file itself is fine and kept
}

} // namespace

// A FIFO as a source would keep its job waiting for a writer, and a cancel with it: it fails
// at once with a reason and the other jobs are done (the child ends after ten seconds at most).
TEST_F(ConversionRunnerTest, AFifoSourceFailsAtOnceAndTheOthersAreDone)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0);
    rh::ConversionJob j = job(3, 2);
    // The source file is replaced by a named pipe with the same name.
    fs::remove(j.entries[1].source);
    ASSERT_EQ(::mkfifo(j.entries[1].source.c_str(), 0644), 0);
    // The runner runs in a child process. alarm(10) ends it by signal if it hangs, and then
    // WIFEXITED below is false.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(10);
        rh::ConversionRunner runner(std::move(j), options(fake.path()));
        runner.start();
        runner.wait();
        const auto failed = runner.failures();
        // Passes only when the pipe is the single failure and it carries a reason.
        const bool fifoListed = failed.size() == 1 && failed[0].path.ends_with("s1.wav") && !failed[0].reason.empty();
        ::_exit(fifoListed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The other two jobs produced their outputs, and the pipe's job produced none.
    EXPECT_EQ(outputFolder(), (std::set<std::string> {"s0.MP3", "s2.MP3"}));
}

namespace {

// While the window asks whether to cancel, the job is held: no further file starts, so that
// "Ja" still has something to cancel, and the count says how many were converted.
TEST_F(ConversionRunnerTest, AHeldJobStartsNoMoreFilesAndACancelThenCountsTheConverted)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0.2);
    rh::ConversionRunner runner(job(5, 1), options(fake.path()));
    runner.start();
    while (fake.starts().empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The job is held once the first file has started.
    runner.holdBack(true);
    // Waits until the runs already going have ended.
    while (runner.runningCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const size_t startedBeforeHold = fake.starts().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // a free slot would be used by now
    EXPECT_EQ(fake.starts().size(), startedBeforeHold);
    // A held job with files still waiting is not done.
    EXPECT_FALSE(runner.done());
    // At least one file must still be waiting, or the cancel below would have nothing to cancel.
    ASSERT_LT(startedBeforeHold, 5u);

    runner.cancel();
    runner.wait();
    EXPECT_EQ(fake.starts().size(), startedBeforeHold);
    // Only the files that ran before the hold count as converted, and the cancel adds none.
    EXPECT_EQ(runner.convertedCount(), static_cast<int>(startedBeforeHold));
    EXPECT_TRUE(runner.failures().empty());
    // The text reads "<converted> von <total> konvertiert, abgebrochen".
    EXPECT_EQ(rh::cancelledConversionText(runner.convertedCount(), 5),
              std::to_string(startedBeforeHold) + " von 5 konvertiert, abgebrochen");
}

// Let go again, the held job runs to its end.
TEST_F(ConversionRunnerTest, AJobLetGoAgainConvertsEveryFile)
{
    const FakeEncoder fake(m_dir, FakeMode::CopyFile, fixture(), 0.05);
    rh::ConversionRunner runner(job(3, 2), options(fake.path()));
    // Held before start, the job starts no file at all until it is let go.
    runner.holdBack(true);
    runner.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(fake.starts().empty());
    runner.holdBack(false);
    runner.wait();
    // Once let go, all three files are converted.
    EXPECT_EQ(runner.convertedCount(), 3);
}

} // namespace
