// The picture window: its panes, stepping through a file's pictures and through the list,
// its rectangle in the settings, and the main window's command that opens it.
#include "gui/tools/DlgBildfenster.h"

#include "core/base/CommandIds.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsKeys.h"
#include "gui/frame/FrameWithRows.h"
#include "gui/GuiTestSupport.h"
#include "support/AudioFixtures.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window over one MP3 file with `pictures` embedded pictures, as the only marked row.
struct WindowOverFile {
    // `marked` is set only after the window is built, so callbacks called during construction see
    // no marked row.
    explicit WindowOverFile(int pictures)
    {
        mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 1.0);
        // "APIC=" with a count embeds that many pictures in the file.
        rhtest::tagWithMutagen(mp3, 3, {"APIC=" + std::to_string(pictures)});
        record = std::make_unique<CListData>(mp3);
        PictureWindowContext context;
        context.singleMarkedRecord = [this]() -> const CListData* { return marked; };
        // Adds up the requested steps and returns the same record, so tests can read how far the
        // window asked the list to move.
        context.stepRow = [this](int step) -> const CListData* {
            rowSteps += step;
            return marked;
        };
        window = std::make_unique<CDlgBildfenster>(std::move(context));
        marked = record.get();
    }
    // The window is declared last, so it is destroyed first, while the settings scope and the
    // temporary folder still exist.
    rhtest::ScopedSettings settings;
    rhtest::TempDir dir;
    std::string mp3;
    std::unique_ptr<CListData> record;
    const CListData* marked = nullptr;
    int rowSteps = 0;
    std::unique_ptr<CDlgBildfenster> window;
};

TEST(PictureWindow, RightAndLeftWrapRoundThePictures)
{
    WindowOverFile f(3);
    CDlgBildfenster& w = *f.window;
    EXPECT_EQ(w.windowTitle(), "Bildfenster");
    // Starts on the last of the three pictures, index 2.
    w.showBild(2, f.record.get());
    EXPECT_EQ(w.windowTitle(), QString::fromStdString(f.mp3));
    EXPECT_EQ(w.pane(CDlgBildfenster::kDescriptionPane)->text(), "Bild 2");
    EXPECT_EQ(w.pane(CDlgBildfenster::kDimensionPane)->text(), "1*1");
    EXPECT_EQ(w.pane(CDlgBildfenster::kTypePane)->text(), "png");
    // The size is shown in thousands of bytes: 70 / 1000 = 0.07.
    EXPECT_EQ(w.pane(CDlgBildfenster::kSizePane)->text(), "0.07"); // 70 bytes

    // Right on the last index wraps to 0; the Left that follows wraps from 0 back to 2.
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(w.pictureIndex(), 0);
    EXPECT_EQ(w.pane(CDlgBildfenster::kDescriptionPane)->text(), "Bild 0");
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.pictureIndex(), 2);
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.pictureIndex(), 1);

    // The menu's commands do what the keys do.
    for (QAction* a : w.findChildren<QAction*>()) {
        // The actions are matched by the command id in their data; NextPicture moves from 1 to 2.
        if (a->data().toInt() == rh::cmd::NextPicture)
            a->trigger();
    }
    EXPECT_EQ(w.pictureIndex(), 2);
}

TEST(PictureWindow, OnePictureDoesNotMoveAndTwoMarkedRowsDoNothing)
{
    WindowOverFile f(1);
    CDlgBildfenster& w = *f.window;
    w.showBild(0, f.record.get());
    // With a single picture, both directions wrap back onto index 0.
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.pictureIndex(), 0);
    EXPECT_EQ(w.pane(CDlgBildfenster::kDescriptionPane)->text(), "Bild 0");
    // Down with one marked row asks the list for a step of +1.
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(f.rowSteps, 1);

    // Several rows marked (or the record deleted meanwhile): the keys leave everything alone.
    f.marked = nullptr;
    // Without a single marked record neither callback moves anything, so rowSteps stays at 1.
    QTest::keyClick(&w, Qt::Key_Down);
    QTest::keyClick(&w, Qt::Key_Up);
    QTest::keyClick(&w, Qt::Key_Right);
    EXPECT_EQ(f.rowSteps, 1);
    EXPECT_EQ(w.pictureIndex(), 0);
}

TEST(PictureWindow, RectangleOffTheScreenComesBackAndIsStored)
{
    rhtest::ScopedSettings settings;
    // The stored rectangle lies far off any screen; its size is 20400 − 20000 = 400 by 20300 −
    // 20000 = 300.
    rh::settings().set(rh::key::kBildfensterLeft, 20000);
    rh::settings().set(rh::key::kBildfensterTop, 20000);
    rh::settings().set(rh::key::kBildfensterRight, 20400);
    rh::settings().set(rh::key::kBildfensterBottom, 20300);
    {
        // An empty context: the window has no rows to show, only its stored rectangle.
        CDlgBildfenster w {PictureWindowContext()};
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.intersects(w.geometry())) << w.geometry().x() << "," << w.geometry().y();
        EXPECT_EQ(w.geometry().size(), QSize(400, 300));
        // Leaving the block destroys the window, and that is when its rectangle is written back.
        w.setGeometry(30, 40, 500, 350);
    }
    EXPECT_EQ(rh::settings().get(rh::key::kBildfensterLeft), 30);
    EXPECT_EQ(rh::settings().get(rh::key::kBildfensterTop), 40);
    // Right and bottom are left + width and top + height: 30 + 500 = 530 and 40 + 350 = 390.
    EXPECT_EQ(rh::settings().get(rh::key::kBildfensterRight), 530);
    EXPECT_EQ(rh::settings().get(rh::key::kBildfensterBottom), 390);
}

class PictureWindowFrameTest : public rhtest::FrameWithRows {};

TEST_F(PictureWindowFrameTest, OpensOnTheOneMarkedRowAndMovesThroughTheList)
{
    // Two marked rows mean there is no single record for the window to open on.
    list().setSelection({0, 1}, 0);
    list().selectionSettled();
    frame.runCommand(rh::cmd::PictureWindow);
    CDlgBildfenster* w = frame.pictureWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->record(), nullptr); // two marked rows: no picture
    EXPECT_EQ(w->windowTitle(), "Bildfenster");
    frame.refreshCommandStates();
    EXPECT_TRUE(frame.commandAction(rh::cmd::PictureWindow)->isChecked());

    list().setSelection({2}, 2);
    list().selectionSettled();
    EXPECT_EQ(w->record(), frame.document().displayedAt(2)); // follows the form's record
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(list().selectedRows(), std::vector<int> {3});
    EXPECT_EQ(w->record(), frame.document().displayedAt(3));
    QTest::keyClick(w, Qt::Key_Down); // clamped at the last row
    EXPECT_EQ(list().selectedRows(), std::vector<int> {3});
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(list().selectedRows(), std::vector<int> {2});

    // Pending deferred deletions are run before the command state is read again.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.refreshCommandStates();
    EXPECT_FALSE(frame.commandAction(rh::cmd::PictureWindow)->isChecked());
}

} // namespace
