// The status bar's panes: order, tooltips, the selection sums and the progress of long work.
#include "gui/frame/MainFrame.h"
#include "gui/frame/MainStatusBar.h"
#include "gui/frame/StatusBarProgress.h"

#include "gui/GuiTestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    rhtest::ScopedSettings settings;
    rh::MainFrame frame;
    rh::MainStatusBar* bar = frame.mainStatusBar();
};

} // namespace

TEST_F(StatusBarTest, PanesInOrderWithTooltipsAndStartValues)
{
    const QList<QLabel*> labels = bar->findChildren<QLabel*>(QRegularExpression("^pane"));
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(bar->pane(151)->toolTip(), "Spieldauer aller markierten Dateien");
    EXPECT_EQ(bar->pane(152)->toolTip(), QString::fromUtf8("Größe aller markierten Dateien in MByte"));
    EXPECT_EQ(bar->pane(106)->toolTip(), "Aktuelles Abspielprogramm");
    EXPECT_EQ(bar->pane(146)->minimumWidth(), 76);
    for (int id : {145, 144, 146})
        EXPECT_EQ(bar->paneText(id), "0") << id;
    // The engine in use, by the name it has here (player tests cover the choice).
    EXPECT_EQ(bar->paneText(106).toStdString(), rh::engineDisplayName(frame.playerHub().engine()));
}

TEST_F(StatusBarTest, SelectionPanesShowTimeAndWholeMByte)
{
    EXPECT_EQ(bar->paneText(151), "00:00"); // nothing selected
    EXPECT_EQ(bar->paneText(152), "0");

    CListData three, oneAndAHalf;
    three.m_nDateigroesse = 3145728;
    three.m_nLaenge = 185;
    oneAndAHalf.m_nDateigroesse = 1572864;
    oneAndAHalf.m_nLaenge = 95;
    const CListData* rows[] = {&three, &oneAndAHalf};
    bar->setSelection(rows);
    bar->setRowCounts(10, 2);
    EXPECT_EQ(bar->paneText(152), "4");
    EXPECT_EQ(bar->paneText(151), "04:40");
    EXPECT_EQ(bar->paneText(145), "2");
    EXPECT_EQ(bar->paneText(144), "10");

    bar->setSelection({});
    EXPECT_EQ(bar->paneText(151), "00:00");
    EXPECT_EQ(bar->paneText(152), "0");
}

TEST_F(StatusBarTest, ProgressShowsTextBarAndStepsThenGivesTheRecordCountBack)
{
    frame.resize(1000, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    bar->setRecordCount(340);

    rh::ProgressPort& progress = frame.progress();
    progress.start(340, 307);
    ASSERT_NE(bar->progressBar(), nullptr);
    EXPECT_EQ(bar->currentMessage(), QString::fromUtf8("Lese Datensätze ..."));
    EXPECT_GT(bar->progressBar()->geometry().left(), 0); // beside the text
    EXPECT_LT(bar->progressBar()->geometry().right(), bar->pane(151)->geometry().left());
    progress.position(12);
    EXPECT_EQ(bar->paneText(146), "12/340");
    EXPECT_EQ(bar->progressBar()->value(), 12);
    progress.end();
    EXPECT_EQ(bar->progressBar(), nullptr);
    EXPECT_EQ(bar->paneText(146), "340");
    EXPECT_TRUE(bar->currentMessage().isEmpty());
}

TEST_F(StatusBarTest, NarrowBarShowsTheProgressFromTheLeftWithoutText)
{
    frame.resize(330, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.progress().start(10, 307);
    ASSERT_NE(bar->progressBar(), nullptr);
    EXPECT_EQ(bar->progressBar()->geometry().left(), 0);
    EXPECT_TRUE(bar->currentMessage().isEmpty());
    frame.progress().end();
}
