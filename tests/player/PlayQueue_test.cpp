// The play window's work and the engine pairs, against recording engines.
#include "player/PlayQueue.h"

#include "player/RecordingEngine.h"

#include <gtest/gtest.h>

#include <set>

using rh::EngineKind;
using rh::PlayButtons;
using rh::PlayerEvent;
using rhtest::RecordingEngine;
using rhtest::settle;

TEST(PlayButtons, AfterEveryNotification)
{
    const PlayButtons mixed {false, true, false, true, false};
    const struct {
        PlayerEvent event;
        PlayButtons after;
    } cases[] = {
        //                         start  weiter stopp  pause  fortsetzen
        {PlayerEvent::Playing, {true, true, true, true, false}},
        {PlayerEvent::Paused, {true, true, true, false, true}},
        {PlayerEvent::Opened, {true, true, false, false, false}},
        {PlayerEvent::Ended, {true, true, false, false, false}},
        {PlayerEvent::Stopped, {true, true, false, false, false}},
        {PlayerEvent::Position, mixed},
        {PlayerEvent::Error, mixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rh::playButtonsAfter(c.event, mixed), c.after) << static_cast<int>(c.event);
    EXPECT_EQ(PlayButtons(), (PlayButtons {true, false, false, false, false})); // "Start" only at first
}

namespace {

// A list of rows: a path per row (empty = a row without a record) and the selected rows.
struct Rows {
    std::vector<std::string> paths;
    std::set<int> selected;
    rh::PlayRows playRows()
    {
        return {[this] { return static_cast<int>(paths.size()); },
                [this](int row) { return selected.count(row) > 0; },
                [this](int row) -> std::optional<std::string> {
                    if (paths[static_cast<size_t>(row)].empty())
                        return std::nullopt;
                    return paths[static_cast<size_t>(row)];
                }};
    }
};

class PlayQueueTest : public ::testing::Test {
protected:
    PlayQueueTest()
    {
        fake.hub.applySetting(0); // the system engine
        QObject::connect(&queue, &rh::PlayQueue::runEnded, [this](const std::vector<std::string>& f) {
            ++runsEnded;
            failures = f;
        });
    }
    RecordingEngine& engine() { return *fake.made.at(0); }

    rhtest::FakeHub fake;
    Rows rows {{"/a.mp3", "", "/b.mp3", "/c.wav"}, {}};
    rh::PlayQueue queue {fake.hub, rows.playRows()};
    int runsEnded = 0;
    std::vector<std::string> failures;
};

} // namespace

TEST_F(PlayQueueTest, PlaysEveryRowWithARecordInTurn)
{
    queue.start();
    settle();
    EXPECT_EQ(queue.title(), "a.mp3");
    EXPECT_EQ(queue.buttons(), (PlayButtons {true, true, true, true, false}));
    engine().tick(1000, 2000);
    settle();
    EXPECT_EQ(queue.timeText(), "00:01 von 00:02");
    EXPECT_EQ(queue.positionMs(), 1000);
    EXPECT_EQ(queue.lengthMs(), 2000);
    for (int i = 0; i < 3; ++i) {
        engine().end();
        settle();
    }
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/a.mp3", "/b.mp3", "/c.wav"}));
    EXPECT_EQ(queue.timeText(), "");
    EXPECT_EQ(queue.positionMs(), 0);
    EXPECT_EQ(queue.title(), "");
    EXPECT_EQ(runsEnded, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(PlayQueueTest, MarkedRowsOnly)
{
    rows.selected = {2};
    queue.setMarkedRowsOnly(true);
    queue.start();
    settle();
    engine().end();
    settle();
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/b.mp3"}));
    EXPECT_EQ(runsEnded, 1);
}

// "nur die ersten" N seconds: a file plays until its position is past N, then the next starts.
TEST_F(PlayQueueTest, FirstSecondsLimit)
{
    queue.setLimitSeconds(5);
    queue.start();
    settle();
    engine().tick(5900, 60000);
    settle();
    EXPECT_EQ(engine().plays().size(), 1u);
    EXPECT_TRUE(queue.isPlaying());
    engine().tick(6000, 60000);
    settle();
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/a.mp3", "/b.mp3"}));
}

TEST_F(PlayQueueTest, StoppThenWeiterStartsFromTheFirstRow)
{
    queue.start();
    settle();
    engine().end();
    settle(); // now on /b.mp3
    queue.stop();
    settle();
    EXPECT_EQ(queue.cursor(), -1);
    EXPECT_EQ(queue.buttons(), (PlayButtons {true, true, false, false, false}));
    EXPECT_EQ(engine().plays().size(), 2u); // the stop plays nothing further
    queue.next();
    settle();
    EXPECT_EQ(engine().plays().back(), "/a.mp3");
}

TEST_F(PlayQueueTest, StoppWhilePausedStops)
{
    queue.start();
    settle();
    queue.pause();
    settle();
    EXPECT_TRUE(queue.isPaused());
    EXPECT_EQ(queue.buttons(), (PlayButtons {true, true, true, false, true}));
    queue.stop();
    settle();
    EXPECT_FALSE(queue.isPaused());
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(queue.buttons(), (PlayButtons {true, true, false, false, false}));
}

// The slider moved while paused: playing goes on from there.
TEST_F(PlayQueueTest, SeekWhilePausedIsTakenOnResume)
{
    queue.start();
    settle();
    engine().tick(1000, 60000);
    settle();
    queue.pause();
    settle();
    queue.seek(30000);
    EXPECT_EQ(queue.timeText(), "00:30 von 01:00");
    EXPECT_EQ(engine().calls.back(), "pause");
    queue.resume();
    settle();
    const std::vector<std::string> tail(engine().calls.end() - 2, engine().calls.end());
    EXPECT_EQ(tail, (std::vector<std::string> {"seek 30000", "resume"}));
    EXPECT_TRUE(queue.isPlaying());
}

// A file that cannot be played is listed and the next row plays.
TEST_F(PlayQueueTest, UnplayableFileIsListedAndSkipped)
{
    queue.start();
    settle();
    engine().fail();
    settle();
    EXPECT_EQ(engine().plays().back(), "/b.mp3");
    engine().end();
    settle();
    engine().end();
    settle();
    EXPECT_EQ(runsEnded, 1);
    EXPECT_EQ(failures, (std::vector<std::string> {"/a.mp3"}));
}

// Opening the next file while one plays: the old one's end never reaches the queue.
TEST_F(PlayQueueTest, NoStaleNotificationAfterTheNextFileOpened)
{
    queue.start();
    settle();
    engine().end(); // queued for /a.mp3 ...
    queue.next();   // ... but /b.mp3 is opened first
    settle();
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/a.mp3", "/b.mp3"}));
    EXPECT_TRUE(queue.isPlaying());
}

TEST(PlayerEngines, VolumeReachesEveryEngineOfEveryOwner)
{
    rhtest::FakeHub fake;
    rh::PlayerEngines frame(fake.hub), bar(fake.hub);
    frame.play("/a.mid");  // VLC
    bar.play("/a.mp3");    // VLC (chosen)
    fake.hub.applySetting(0);
    bar.play("/b.mp3");    // system
    ASSERT_EQ(fake.made.size(), 3u);
    fake.hub.setVolume(30);
    for (RecordingEngine* e : fake.made)
        EXPECT_EQ(e->volume, 30);
    rh::PlayerEngines later(fake.hub);
    later.play("/c.mp3");
    EXPECT_EQ(fake.made.back()->volume, 30); // an engine made later starts with it
}

TEST(PlayerEngines, MidiPlaysThroughVlcWhenTheSystemEngineIsChosen)
{
    rhtest::FakeHub fake;
    fake.hub.applySetting(0);
    rh::PlayerEngines pair(fake.hub);
    pair.play("/x.mp3");
    pair.play("/y.mid");
    ASSERT_EQ(fake.made.size(), 2u);
    EXPECT_EQ(fake.made[0]->kind(), EngineKind::System);
    EXPECT_EQ(fake.made[0]->calls.back(), "stop");
    EXPECT_EQ(fake.made[1]->kind(), EngineKind::Vlc);
    EXPECT_EQ(pair.current(), fake.made[1]);
    // The system engine's "stopped" does not reach the owner.
    std::vector<PlayerEvent> seen;
    QObject::connect(&pair, &rh::PlayerEngines::notified, [&](const rh::PlayerNotification& n) { seen.push_back(n.event); });
    settle();
    EXPECT_EQ(seen, (std::vector<PlayerEvent> {PlayerEvent::Opened, PlayerEvent::Playing}));

    rhtest::FakeHub noVlc(false);
    rh::PlayerEngines other(noVlc.hub);
    other.play("/y.mid");
    EXPECT_EQ(noVlc.made.at(0)->kind(), EngineKind::System);
}

// A new engine choice stops the engines of the old kind everywhere, and ends a play run.
TEST(PlayerEngines, ChangingTheChoiceStopsTheOldKind)
{
    rhtest::FakeHub fake;
    Rows rows {{"/a.mp3", "/b.mp3"}, {}};
    rh::PlayQueue queue(fake.hub, rows.playRows());
    rh::PlayerEngines frame(fake.hub);
    queue.start();
    frame.play("/c.mp3");
    settle();
    ASSERT_EQ(fake.made.size(), 2u);
    std::vector<rh::EngineKind> changes;
    QObject::connect(&fake.hub, &rh::PlayerHub::choiceChanged, [&](EngineKind, EngineKind now) { changes.push_back(now); });
    fake.hub.applySetting(1); // no change
    fake.hub.applySetting(0);
    settle();
    EXPECT_EQ(changes, (std::vector<rh::EngineKind> {EngineKind::System}));
    for (RecordingEngine* e : fake.made) {
        EXPECT_FALSE(e->isPlaying());
        EXPECT_EQ(e->calls.back(), "stop");
    }
    EXPECT_EQ(queue.cursor(), -1);
    EXPECT_EQ(fake.made[0]->plays().size(), 1u); // the run did not go on
}
