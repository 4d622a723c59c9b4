// The main window: German menus, commands enabled only where their work is there, the
// splitter, the visual styles, and the window rectangle in the settings.
#include "gui/frame/MainFrame.h"
#include "gui/frame/MainToolBar.h"
#include "gui/frame/VisualStyles.h"

#include "gui/GuiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QStringList menuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

class MainFrameTest : public ::testing::Test {
protected:
    rhtest::ScopedSettings settings;
};

} // namespace

TEST_F(MainFrameTest, StartsWithGermanMenusAndCloses)
{
    auto* frame = new rh::MainFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy destroyed(frame, &QObject::destroyed);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

    EXPECT_EQ(frame->windowTitle(), "Unbenannt[*] - Rillenhof");
    const QStringList titles = menuTitles(frame->menuBar());
    EXPECT_TRUE(titles.contains("&Datei")) << titles.join(',').toStdString();
    EXPECT_TRUE(titles.contains("&?"));

    QAction* exit = frame->commandAction(57665);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "&Beenden");
    EXPECT_TRUE(exit->isEnabled());
    QAction* readFiles = frame->commandAction(32799);
    ASSERT_NE(readFiles, nullptr);
    EXPECT_EQ(readFiles->text(), QString::fromUtf8("Audiodateien einlesen ..."));

    exit->trigger();
    EXPECT_FALSE(frame->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed.count(), 1);
}

TEST_F(MainFrameTest, CommandsFollowTheirRulesAndLaterWorkStaysDisabled)
{
    rh::MainFrame frame;
    frame.refreshCommandStates();
    // Always-commands that are here.
    for (int id : {57600, 57601, 57602, 57603, 57604, 57664, 32852, 510, 518})
        EXPECT_TRUE(frame.commandAction(id)->isEnabled()) << id;
    // Rules that the empty project does not meet, and commands of later work.
    for (int id : {32800, 32776, 32785, 32786, 32778, 32771})
        EXPECT_FALSE(frame.commandAction(id)->isEnabled()) << id;
    // Every command of the table is in the menus or on the toolbar.
    EXPECT_NE(frame.mainToolBar()->ownActions().value(1314), nullptr);
    for (int id : {32802, 32776, 32800, 32783, 32818, 32810, 32811, 32789, 32813, 32790, 32799, 32779, 32781,
                   32814, 32801, 32804, 32796, 32798, 32820, 32784, 32785, 32786, 32782, 32772, 32774, 32775, 32777,
                   32826, 32793, 32822, 32791, 32792, 32794, 32816, 32817, 32780, 32797, 32778, 32824, 32812, 32852,
                   32771, 32787, 57664})
        EXPECT_NE(frame.commandAction(id), nullptr) << id;
}

TEST_F(MainFrameTest, SplitterHasTheFormAboveAt180Pixels)
{
    rh::MainFrame frame;
    frame.resize(900, 700);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QSplitter* s = frame.splitter();
    ASSERT_EQ(s->count(), 2);
    EXPECT_EQ(s->orientation(), Qt::Vertical);
    EXPECT_EQ(s->sizes().front(), rh::MainFrame::kFormHeight);
    EXPECT_EQ(s->widget(0)->objectName(), "FormArea");
    EXPECT_EQ(s->widget(1)->objectName(), "ListArea");
}

TEST_F(MainFrameTest, VisualStyleCarriesTheRadioMarkAndIsNotStored)
{
    rh::MainFrame frame;
    frame.refreshCommandStates();
    for (const rh::VisualStyle& s : rh::VisualStyles::all())
        EXPECT_FALSE(frame.commandAction(s.id)->isChecked()) << s.id; // nothing marked at start
    frame.runCommand(516);
    EXPECT_TRUE(frame.commandAction(516)->isChecked());
    EXPECT_FALSE(frame.commandAction(515)->isChecked());
    EXPECT_LT(qApp->palette().color(QPalette::Window).lightness(), 100); // the dark scheme
    frame.runCommand(510);
    EXPECT_TRUE(frame.commandAction(510)->isChecked());
    EXPECT_FALSE(frame.commandAction(516)->isChecked());
    rh::VisualStyles::apply(0);
    EXPECT_FALSE(std::filesystem::exists(settings.path())); // nothing was written
}

TEST_F(MainFrameTest, WindowRectangleIsStoredOnCloseAndTakenAtTheNextStart)
{
    {
        rh::MainFrame frame;
        frame.setGeometry(40, 50, 820, 610);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        frame.close();
    }
    EXPECT_EQ(rh::settings().getInt("Rillenhof", "LEFT", 0), 40);
    EXPECT_EQ(rh::settings().getInt("Rillenhof", "TOP", 0), 50);
    EXPECT_EQ(rh::settings().getInt("Rillenhof", "RIGHT", 0), 860);
    EXPECT_EQ(rh::settings().getInt("Rillenhof", "BOTTOM", 0), 660);

    rh::MainFrame again;
    EXPECT_EQ(again.geometry(), QRect(40, 50, 820, 610));
}
