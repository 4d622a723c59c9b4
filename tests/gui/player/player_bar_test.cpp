// The player bar and the play window against recording engines.
#include "core/catalogue/ListData.h"
#include "gui/player/DlgPlayfenster.h"
#include "gui/player/PlayerDialogBar.h"
#include "gui/widgets/BildButton.h"
#include "gui/widgets/IntEdit.h"
#include "gui/widgets/RowScopeBox.h"

#include "gui/GuiTestSupport.h"
#include "player/RecordingEngine.h"

#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using rh::PlayerEvent;
using rhtest::settle;

namespace {

class PlayerBarTest : public ::testing::Test {
protected:
    PlayerBarTest()
    {
        rh::PlayerBarContext context;
        // The lambdas read the fixture fields each time they are called, so a test can change
        // current or rows later and the bar sees it.
        context.path = [](const CListData& r) { return std::string(r.dateiname()); };
        context.currentRecord = [this] { return current; };
        context.rowCount = [this] { return rows; };
        context.showError = [this](const std::string& text) { errors.push_back(text); };
        bar = std::make_unique<rh::CPlayerDialogBar>(fake.hub, std::move(context));
        bar->setSingleSelection(true);
        bar->show();
    }
    // The first engine the fake hub made; at(0) throws while nothing has been played yet.
    rhtest::RecordingEngine& engine() { return *fake.made.at(0); }

    rhtest::ScopedSettings settings;
    rhtest::FakeHub fake;
    CListData a {"/m/a.mp3"}, b {"/m/b.mp3"};
    CListData* current = &a;
    int rows = 2;
    std::vector<std::string> errors;
    // Declared last, so the bar is destroyed before the fields its callbacks use.
    std::unique_ptr<rh::CPlayerDialogBar> bar;
};

} // namespace

TEST_F(PlayerBarTest, AutoPlayPlaysTheClickedRowOnce)
{
    bar->showRecord(&a);
    EXPECT_TRUE(fake.made.empty()); // automatic playback is off
    QTest::mouseClick(bar->autoPlayButton(), Qt::LeftButton);
    EXPECT_TRUE(bar->autoPlay());
    EXPECT_EQ(bar->autoPlayButton()->toolTip(), QStringLiteral("Beenden der automatischen Wiedergabe"));
    ASSERT_EQ(fake.made.size(), 1u);
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/m/a.mp3"})); // the current row at once
    // Showing the same record again does not start it again; b shown twice is played once.
    bar->showRecord(&a); // the form shows the same record again (a refresh)
    bar->showRecord(&b);
    bar->showRecord(&b);
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/m/a.mp3", "/m/b.mp3"}));
    // Position and length are in milliseconds: 1000 of 2000 reads "00:01 / 00:02" and sets the
    // slider to its maximum of 2000.
    engine().tick(1000, 2000);
    settle();
    EXPECT_EQ(bar->timeText(), QStringLiteral("00:01 / 00:02"));
    EXPECT_EQ(bar->positionSlider()->maximum(), 2000);
    EXPECT_EQ(bar->positionSlider()->value(), 1000);
    QTest::mouseClick(bar->autoPlayButton(), Qt::LeftButton);
    EXPECT_FALSE(bar->autoPlay());
    EXPECT_FALSE(engine().isPlaying());
}

TEST_F(PlayerBarTest, NoRecordStopsAndAnEmptyListEndsAutoPlay)
{
    bar->toggleAutoPlay();
    ASSERT_TRUE(engine().isPlaying());
    // Without a record playback stops, but automatic playback stays on while the list has rows.
    bar->showRecord(nullptr); // several rows marked
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_TRUE(bar->autoPlay());
    rows = 0;
    // With rows at 0 the same call also switches automatic playback off.
    bar->showRecord(nullptr);
    EXPECT_FALSE(bar->autoPlay());
    bar->setSingleSelection(false);
    EXPECT_FALSE(bar->autoPlayButton()->isEnabled());
}

TEST_F(PlayerBarTest, VolumeSliderIsTheVolumeOfEveryPlayer)
{
    // A second set of engines on the same hub, to show that the slider reaches engines the bar did
    // not start.
    rh::PlayerEngines frameEngines(fake.hub);
    frameEngines.play("/m/x.mp3");
    bar->toggleAutoPlay();
    bar->volumeSlider()->setValue(20); // as the user moves it
    for (rhtest::RecordingEngine* e : fake.made)
        EXPECT_EQ(e->volume, 20);
    EXPECT_EQ(fake.hub.volume(), 20);
}

TEST_F(PlayerBarTest, ErrorOfTheEngineIsShown)
{
    bar->toggleAutoPlay();
    engine().fail();
    settle();
    ASSERT_EQ(errors.size(), 1u);
    // The error reaches the test through the showError callback in the context.
    EXPECT_EQ(errors[0], "Fehler im VLCPlayer"); // the hub chose VLC
}

namespace {

class PlayWindowTest : public ::testing::Test {
protected:
    PlayWindowTest()
    {
        rh::PlayWindowContext context;
        // The three callables give the row count, whether a row is marked (only row 1 is), and the
        // path of a row.
        context.rows = {[this] { return static_cast<int>(paths.size()); }, [](int row) { return row == 1; },
                        [this](int row) -> std::optional<std::string> { return paths[static_cast<size_t>(row)]; }};
        context.showFailures = [this](const std::vector<std::string>& f) { failures = f; };
        window = std::make_unique<rh::CDlgPlayfenster>(fake.hub, std::move(context));
        window->setCounts(3, 1);
        window->show();
    }
    void click(int id) { QTest::mouseClick(window->button(id), Qt::LeftButton); }
    std::vector<bool> enabled()
    {
        std::vector<bool> out;
        // Reports the enabled state of the five buttons in this fixed order, for comparison as one
        // vector.
        for (int id : {1161, 1176, 1173, 1174, 1175})
            out.push_back(window->button(id)->isEnabled());
        return out;
    }
    rhtest::RecordingEngine& engine() { return *fake.made.at(0); }

    rhtest::ScopedSettings settings;
    rhtest::FakeHub fake;
    std::vector<std::string> paths {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3"};
    std::vector<std::string> failures;
    std::unique_ptr<rh::CDlgPlayfenster> window;
};

} // namespace

TEST_F(PlayWindowTest, ButtonsFollowThePlayer)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Abspielfenster"));
    EXPECT_EQ(window->timeText(), QStringLiteral("00:00 von 00:00"));
    // At first only 1161 is enabled, and so is nothing else, including the seconds edit.
    EXPECT_EQ(enabled(), (std::vector<bool> {true, false, false, false, false}));
    EXPECT_FALSE(window->secondsEdit()->isEnabled());
    window->scope()->allRowsButton()->setChecked(true);
    click(1161);
    settle();
    EXPECT_EQ(enabled(), (std::vector<bool> {true, true, true, true, false}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("1.mp3"));
    engine().tick(1000, 2000);
    settle();
    EXPECT_EQ(window->timeText(), QStringLiteral("00:01 von 00:02"));
    EXPECT_EQ(window->slider()->value(), 1000);
    // 1174 and 1175 swap places: each click disables the one clicked and enables the other.
    click(1174);
    settle();
    EXPECT_EQ(enabled(), (std::vector<bool> {true, true, true, false, true}));
    click(1175);
    settle();
    EXPECT_EQ(enabled(), (std::vector<bool> {true, true, true, true, false}));
    click(1173);
    settle();
    EXPECT_EQ(enabled(), (std::vector<bool> {true, true, false, false, false}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Abspielfenster"));
    EXPECT_EQ(window->timeText(), QString());
    // After 1173 the title and time text are cleared, and only the single file was ever played.
    EXPECT_EQ(engine().plays().size(), 1u);
}

// The scope defaults to the marked rows when rows are marked; N seconds from the edit.
TEST_F(PlayWindowTest, MarkedRowsAndTheFirstSeconds)
{
    EXPECT_TRUE(window->scope()->markedRowsOnly());
    window->firstSecondsButton()->setChecked(true);
    EXPECT_TRUE(window->secondsEdit()->isEnabled());
    window->secondsEdit()->setText(QStringLiteral("2"));
    click(1161);
    settle();
    // At 2000 ms the 2-second limit is reached but not passed, so it still plays; at 3000 ms it
    // stops.
    engine().tick(2000, 9000);
    settle();
    EXPECT_TRUE(engine().isPlaying());
    engine().tick(3000, 9000);
    settle();
    EXPECT_EQ(engine().plays(), (std::vector<std::string> {"/m/2.mp3"})); // the only marked row
    EXPECT_FALSE(engine().isPlaying());
}

TEST_F(PlayWindowTest, UnplayableFilesAreListedAtTheEnd)
{
    window->scope()->allRowsButton()->setChecked(true);
    click(1161);
    settle();
    engine().fail();
    settle();
    // The middle row ends normally, so it does not count as a failure, and nothing is reported
    // while rows remain.
    engine().end();
    settle();
    EXPECT_TRUE(failures.empty());
    engine().fail();
    settle();
    EXPECT_EQ(engine().plays().size(), 3u);
    // The failures are reported once, after the last row, in the order the rows were played.
    EXPECT_EQ(failures, (std::vector<std::string> {"/m/1.mp3", "/m/3.mp3"}));
}
