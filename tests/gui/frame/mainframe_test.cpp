// The main window: German menus, commands enabled only where their work is there, the
// splitter, the visual styles, and the window rectangle in the settings.
#include "core/base/CommandIds.h"
#include "core/base/CommandTable.h"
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
#include <set>

namespace cmd = rh::cmd;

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

    QAction* exit = frame->commandAction(cmd::AppExit);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), "&Beenden");
    EXPECT_TRUE(exit->isEnabled());
    QAction* readFiles = frame->commandAction(cmd::ReadAudioFiles);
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
    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileClose, cmd::FileSave, cmd::FileSaveAs, cmd::About,
                   cmd::WhatsNew, cmd::StyleClassic, cmd::SchemeAqua, cmd::GlobalParameters, cmd::ProjectParameters,
                   cmd::SoftwareUpdate})
        EXPECT_TRUE(frame.commandAction(id)->isEnabled()) << id;
    // Rules that the empty project does not meet, and commands of later work.
    for (int id : {cmd::Sort, cmd::GroupTexts, cmd::Play, cmd::Stop, cmd::Search})
        EXPECT_FALSE(frame.commandAction(id)->isEnabled()) << id;
    // Every command of the table is in the menus or on the toolbar, except those of the tool windows.
    const std::set<int> toolWindowCommands {cmd::ToggleToolBar, cmd::ToggleStatusBar, cmd::NextPicture,
                                            cmd::PreviousPicture, cmd::NextRow, cmd::PreviousRow};
    for (const rh::CommandInfo& c : rh::commandTable()) {
        if (toolWindowCommands.contains(c.id))
            continue;
        const bool onToolBar = frame.mainToolBar()->ownActions().value(c.id) != nullptr;
        EXPECT_TRUE(frame.commandAction(c.id) || onToolBar) << c.id;
    }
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
    frame.runCommand(cmd::SchemeBlack);
    EXPECT_TRUE(frame.commandAction(cmd::SchemeBlack)->isChecked());
    EXPECT_FALSE(frame.commandAction(cmd::SchemeBlue)->isChecked());
    EXPECT_LT(qApp->palette().color(QPalette::Window).lightness(), 100); // the dark scheme
    frame.runCommand(cmd::StyleClassic);
    EXPECT_TRUE(frame.commandAction(cmd::StyleClassic)->isChecked());
    EXPECT_FALSE(frame.commandAction(cmd::SchemeBlack)->isChecked());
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
