// Both real engines without sound hardware: libVLC plays into its dummy output, GStreamer
// into the fake sink it falls back to when there is no sound device.
#include "player/MyVlcPlayer.h"
#include "player/PlayQueue.h"
#include "player/SystemPlayer.h"
#include "player/VlcLibrary.h"

#include "player/EngineRun.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using rh::EngineKind;
using rh::PlayerEvent;
using rhtest::EngineRun;

namespace {

// Makes a real engine of the given kind; the same signature serves as the engine factory of the
// PlayerHub built below.
std::unique_ptr<rh::CPlayerEngine> makeEngine(EngineKind kind)
{
    if (kind == EngineKind::Vlc)
        return std::make_unique<rh::CMyVlcPlayer>(rh::VlcLibrary::shared());
    return std::make_unique<rh::CSystemPlayer>();
}

// Sets libVLC's extra arguments to the dummy audio output, then requires the shared library to be
// bound. The assertion ends only this helper; because it is called from SetUp, Google Test skips
// the test body after the recorded fatal failure.
void useDummyAudio()
{
    rh::VlcLibrary::setExtraArguments({"--aout=dummy"});
    // libVLC is a package dependency of the program (scripts/install-deps).
    ASSERT_TRUE(rh::VlcLibrary::shared().isBound()) << "libvlc.so.5 not found";
}

// Runs every test once per engine kind, each with a fresh engine made from its parameter and a
// temporary folder for generated files.
class RealEngineTest : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override { useDummyAudio(); }
    std::unique_ptr<rh::CPlayerEngine> engine = makeEngine(GetParam());
    rhtest::TempDir dir;
};

// Names the instances by kind, so the test names end in /Vlc or /System.
std::string engineName(const ::testing::TestParamInfo<EngineKind>& info)
{
    return info.param == EngineKind::Vlc ? "Vlc" : "System";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, RealEngineTest, ::testing::Values(EngineKind::Vlc, EngineKind::System), engineName);

TEST_P(RealEngineTest, PlaysGeneratedFilesToTheEnd)
{
    std::vector<std::string> files = {rhtest::makeMp3(dir, "zwei.mp3", {"-b", "128"}, 2.0), rhtest::makeWav(dir, "zwei.wav", 2.0)};
    if (GetParam() == EngineKind::Vlc) // the system engine has no MIDI synthesizer here
        files.push_back(rhtest::makeMidi(dir, "zwei.mid", 2.0));
    for (const std::string& file : files) {
        // Each file gets a fresh EngineRun whose connection ends with it, so counts and maxima
        // cover that file alone.
        EngineRun run(*engine);
        engine->play(file);
        ASSERT_TRUE(run.waitFor(PlayerEvent::Playing)) << file;
        EXPECT_TRUE(engine->isPlaying());
        // waitFor takes events in order, so Ended must come after the Playing already taken.
        ASSERT_TRUE(run.waitFor(PlayerEvent::Ended)) << file;
        EXPECT_EQ(run.count(PlayerEvent::Error), 0) << file;
        EXPECT_GT(run.count(PlayerEvent::Position), 0) << file;
        // The length must be 2000 ms within 300, and the position must have reached at least 500
        // ms.
        EXPECT_NEAR(static_cast<double>(run.maxLength()), 2000.0, 300.0) << file;
        EXPECT_GE(run.maxPosition(), 500) << file;
        EXPECT_FALSE(engine->isPlaying());
    }
}

TEST_P(RealEngineTest, PauseResumeSeekAndStopWhilePaused)
{
    const std::string file = rhtest::makeMp3(dir, "lang.mp3", {"-b", "128"}, 8.0);
    EngineRun run(*engine);
    engine->setVolume(40);
    engine->play(file);
    ASSERT_TRUE(run.waitFor(PlayerEvent::Position));
    engine->pause();
    ASSERT_TRUE(run.waitFor(PlayerEvent::Paused));
    EXPECT_TRUE(engine->isPaused());
    engine->resume();
    ASSERT_TRUE(run.waitFor(PlayerEvent::Playing));
    // Two further Position events are awaited after the seek; the latest event recorded must then
    // be at 4500 ms or more, which is 500 below the target.
    engine->seek(5000);
    ASSERT_TRUE(run.waitFor(PlayerEvent::Position));
    ASSERT_TRUE(run.waitFor(PlayerEvent::Position));
    EXPECT_GE(run.events.back().positionMs, 4500);
    engine->pause();
    ASSERT_TRUE(run.waitFor(PlayerEvent::Paused));
    // Stopping from the paused state must give Stopped and clear both flags, and the eight-second
    // file is never reported as Ended.
    engine->stop();
    ASSERT_TRUE(run.waitFor(PlayerEvent::Stopped));
    EXPECT_FALSE(engine->isPaused());
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(run.count(PlayerEvent::Ended), 0);
}

TEST_P(RealEngineTest, UnplayableFilesReportAnErrorAndStopped)
{
    // One file holds 4000 copies of a single byte under an .mp3 name; the other path is never
    // written.
    const std::string garbage = dir.write("kaputt.mp3", std::string(4000, '\x5a'));
    for (const std::string& file : {dir.file("fehlt.mp3"), garbage}) {
        EngineRun run(*engine);
        engine->play(file);
        // Error must be followed by Stopped, and Ended never comes.
        ASSERT_TRUE(run.waitFor(PlayerEvent::Error)) << file;
        ASSERT_TRUE(run.waitFor(PlayerEvent::Stopped)) << file;
        EXPECT_EQ(run.count(PlayerEvent::Ended), 0) << file;
        EXPECT_FALSE(engine->isPlaying());
    }
}

// The path's bytes reach the engine as they are: umlauts, other scripts, bytes that are not
// UTF-8, and a path far longer than 260 characters.
TEST_P(RealEngineTest, PathsAsTheyAre)
{
    const std::string source = rhtest::makeWav(dir, "quelle.wav", 1.0);
    // A 200-character folder holds a 154-character file name: each part stays under the usual
    // 255-byte name limit, while the path passes 350 characters.
    const std::string longName = std::string(200, 'o') + "/" + std::string(150, 'n') + ".wav";
    // The names hold non-ASCII letters with # and %, raw bytes, and the long path.
    for (const std::string& name : {std::string("Grüße 東京 #1%.wav"), std::string("roh-\xE4\xFF.wav"), longName}) {
        const std::string file = dir.file(name);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::copy_file(source, file);
        EngineRun run(*engine);
        engine->play(file);
        ASSERT_TRUE(run.waitFor(PlayerEvent::Ended)) << name;
        EXPECT_EQ(run.count(PlayerEvent::Error), 0) << name;
    }
}

// Opening the next file while one plays: the old file's "stopped" (libVLC sends it at once)
// never arrives.
TEST_P(RealEngineTest, NoStaleStoppedAfterOpeningTheNextFile)
{
    // The six-second a is still playing when b is opened, and b is short enough to end within the
    // wait.
    const std::string a = rhtest::makeMp3(dir, "a.mp3", {"-b", "128"}, 6.0);
    const std::string b = rhtest::makeWav(dir, "b.wav", 2.0);
    EngineRun run(*engine);
    engine->play(a);
    ASSERT_TRUE(run.waitFor(PlayerEvent::Position));
    // Drops a's notifications and resets the taken count, so everything after this belongs to
    // opening b.
    run.clear();
    engine->play(b);
    ASSERT_TRUE(run.waitFor(PlayerEvent::Ended));
    EXPECT_EQ(run.count(PlayerEvent::Stopped), 0) << run.trace();
    EXPECT_GE(run.maxPosition(), 500) << run.trace(); // the end is b's own
    // Each remaining event carries the file number the engine now reports as current.
    for (const auto& n : run.events)
        EXPECT_EQ(n.file, engine->currentFile());
}

// The play window's work with "nur die ersten 1 Sekunden": three rows in turn.
TEST_P(RealEngineTest, PlayQueueWithTheFirstSecondPlaysThreeRows)
{
    // Three four-second rows with a one-second limit: each row must be cut short and the next one
    // started.
    const std::vector<std::string> files = {
        rhtest::makeMp3(dir, "1.mp3", {"-b", "128"}, 4.0),
        rhtest::makeWav(dir, "2.wav", 4.0),
        rhtest::makeMp3(dir, "3.mp3", {"-b", "64"}, 4.0),
    };
    // A real hub with libVLC marked bound and makeEngine as its factory; setting 1 picks VLC and 0
    // the system engine.
    rh::PlayerHub hub(true, makeEngine);
    hub.applySetting(GetParam() == EngineKind::Vlc ? 1 : 0);
    rh::PlayRows rows {[] { return 3; }, [](int) { return false; },
                       [&](int row) -> std::optional<std::string> { return files[static_cast<size_t>(row)]; }};
    rh::PlayQueue queue(hub, rows);
    std::vector<std::string> titles;
    // Records a title only when it is non-empty and differs from the last one recorded, so repeats
    // collapse.
    QObject::connect(&queue, &rh::PlayQueue::changed, [&] {
        if (!queue.title().empty() && (titles.empty() || titles.back() != queue.title()))
            titles.push_back(queue.title());
    });
    bool ended = false;
    // The list starts non-empty, so an empty list afterwards proves that runEnded delivered no
    // failures.
    std::vector<std::string> failures {"none yet"};
    QObject::connect(&queue, &rh::PlayQueue::runEnded, [&](const std::vector<std::string>& f) {
        ended = true;
        failures = f;
    });
    queue.setLimitSeconds(1);
    queue.start();
    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(ended);
    EXPECT_EQ(titles, (std::vector<std::string> {"1.mp3", "2.wav", "3.mp3"}));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(queue.timeText(), "");
}

// With the system engine chosen, a MIDI file plays through VLC (fluidsynth and a GM sound font).
TEST(EnginePair, MidiGoesToVlcWhenTheSystemEngineIsChosen)
{
    // Uses the default hub with the system engine chosen; the pair must hand the MIDI file to VLC
    // and play it to the end.
    useDummyAudio();
    rhtest::TempDir dir;
    const std::string midi = rhtest::makeMidi(dir, "lied.mid", 2.0);
    rh::PlayerHub hub;
    hub.applySetting(0);
    rh::PlayerEngines pair(hub);
    EngineRun run(pair);
    pair.play(midi);
    ASSERT_TRUE(run.waitFor(PlayerEvent::Ended));
    EXPECT_EQ(pair.current()->kind(), EngineKind::Vlc);
    EXPECT_EQ(run.count(PlayerEvent::Error), 0);
    EXPECT_NEAR(static_cast<double>(run.maxLength()), 2000.0, 300.0);
}
