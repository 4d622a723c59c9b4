// The main window plays real files: "Play" and "Stopp", the player bar's time text, the
// player pane; VLC plays into its dummy output, GStreamer into its fake sink.
#include "core/base/CommandIds.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/MainStatusBar.h"
#include "gui/listview/MyListView.h"
#include "gui/player/PlayerDialogBar.h"
#include "gui/widgets/BildButton.h"
#include "player/VlcLibrary.h"

#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class PlayerFrameTest : public ::testing::Test {
protected:
    PlayerFrameTest()
    {
        rh::VlcLibrary::setExtraArguments({"--aout=dummy"});
        frame = std::make_unique<rh::MainFrame>();
        for (const std::string& path : {rhtest::makeWav(files, "eins.wav", 3.0), rhtest::makeMp3(files, "zwei.mp3", {"-b", "128"}, 2.0)})
            frame->document().setDisplayed(frame->document().appendRecord(std::make_unique<CListData>(path)), true);
        frame->listView()->setRowCount(frame->document().displayedCount());
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    QString pane() { return frame->mainStatusBar()->paneText(106); }
    // Runs the event loop until the condition holds (a guard of 20 s, not a measurement).
    template <class Condition>
    bool waitUntil(Condition condition)
    {
        for (int i = 0; i < 2000 && !condition(); ++i)
            QTest::qWait(10);
        return condition();
    }

    rhtest::ScopedSettings settings;
    rhtest::TempDir files;
    std::unique_ptr<rh::MainFrame> frame;
};

} // namespace

TEST_F(PlayerFrameTest, PaneNamesTheEngineInUse)
{
    ASSERT_TRUE(rh::VlcLibrary::shared().isBound());
    EXPECT_EQ(pane(), QStringLiteral("VLC")); // setting 1 (the default) and libVLC there
    frame->playerHub().applySetting(0);
    EXPECT_EQ(pane(), QStringLiteral("GStreamer"));
    EXPECT_EQ(frame->playerBar()->volumeSlider()->value(), 50); // VLC's own volume in the middle
}

TEST_F(PlayerFrameTest, PlayAndStoppWithEitherEngine)
{
    for (int setting : {1, 0}) {
        frame->playerHub().applySetting(setting);
        frame->listView()->setRowMarks(rh::MARK_SINGLE, 1);
        EXPECT_TRUE(frame->commandIsEnabled(rh::cmd::Play));
        EXPECT_FALSE(frame->commandIsEnabled(rh::cmd::Stop));
        frame->runCommand(rh::cmd::Play);
        ASSERT_TRUE(waitUntil([&] { return frame->player()->isPlaying(); })) << setting;
        EXPECT_TRUE(frame->commandIsEnabled(rh::cmd::Stop));
        frame->runCommand(rh::cmd::Stop);
        ASSERT_TRUE(waitUntil([&] { return !frame->commandIsEnabled(rh::cmd::Stop); })) << setting;
        EXPECT_FALSE(frame->player()->isActive());
    }
}

TEST_F(PlayerFrameTest, BarShowsTimeWhileAFilePlays)
{
    for (int setting : {1, 0}) {
        frame->playerHub().applySetting(setting);
        frame->listView()->setRowMarks(rh::MARK_NONE);
        frame->listView()->setRowMarks(rh::MARK_SINGLE, setting == 1 ? 0 : 1); // with automatic playback on, it plays
        rh::CPlayerDialogBar* bar = frame->playerBar();
        ASSERT_TRUE(waitUntil([&] { return bar->autoPlayButton()->isEnabled(); })); // one row marked
        if (!bar->autoPlay())
            QTest::mouseClick(bar->autoPlayButton(), Qt::LeftButton); // the row plays at once
        // Without a sound device libVLC ends a file about a second early (what it holds in
        // its buffers is never played out): VLC plays the 3-second row 0.
        const QString expected = setting == 1 ? QStringLiteral("00:01 / 00:03") : QStringLiteral("00:01 / 00:02");
        EXPECT_TRUE(waitUntil([&] { return bar->timeText() == expected; })) << setting << " " << bar->timeText().toStdString();
    }
}
