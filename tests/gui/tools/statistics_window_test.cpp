// The statistics window in the main window: a click on the bar of a decade leaves exactly
// that decade's rows in the list, the figures follow the list, the charts are written as PNG.
#include "gui/tools/DlgStatistik.h"

#include "core/base/CommandIds.h"
#include "gui/frame/MainFrame.h"
#include "gui/listview/MyListView.h"
#include "gui/listview/ProjectListModel.h"
#include "gui/GuiTestSupport.h"

#include <QBarSeries>
#include <QBarSet>
#include <QPieSeries>
#include <QPieSlice>
#include <QChart>
#include <QChartView>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class StatisticsWindowTest : public ::testing::Test {
protected:
    StatisticsWindowTest()
    {
        // Row i: year 1950 + 7 * (i % 9) … so each decade holds a known set of titles; every
        // fifth row has no year.
        for (int i = 0; i < 45; ++i) {
            auto r = std::make_unique<CListData>("/m/lied" + std::to_string(i) + (i % 3 ? ".mp3" : ".wav"));
            r->setDateitypFromPath();
            r->setTitel("Lied " + std::to_string(i));
            r->m_nJahr = i % 5 == 4 ? -1 : 1950 + 7 * (i % 9);
            r->setGenre(i % 2 ? "Rock" : "Jazz");
            r->m_nBitRate = 128 + 32 * (i % 4);
            r->m_nLaenge = 180;
            frame.document().setDisplayed(frame.document().appendRecord(std::move(r)), true);
        }
        frame.listView()->setRowCount(frame.document().displayedCount());
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    // The titles the list shows, read through its model.
    std::set<QString> listedTitles()
    {
        rh::CMyListView& list = *frame.listView();
        const int column = list.columns().listColumnOf(COL_TITEL);
        std::set<QString> titles;
        for (int row = 0; row < list.listModel()->rowCount(); ++row)
            titles.insert(list.listModel()->index(row, column).data().toString());
        return titles;
    }

    std::set<QString> titlesOfDecade(int first)
    {
        std::set<QString> titles;
        for (int i = 0; i < frame.document().recordCount(); ++i) {
            const CListData* r = frame.document().recordAt(i);
            if (r->m_nJahr >= first && r->m_nJahr <= first + 9)
                titles.insert(QString::fromStdString(std::string(r->titel())));
        }
        return titles;
    }

    rhtest::ScopedSettings settings;
    rh::MainFrame frame;
};

TEST_F(StatisticsWindowTest, ClickOnADecadeBarShowsExactlyItsRows)
{
    frame.runCommand(rh::cmd::StatisticsWindow);
    CDlgStatistik* window = frame.statisticsWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->stats().rows, 45);

    const auto& decades = window->stats().decades;
    const auto it = std::find_if(decades.begin(), decades.end(), [](const rh::StatsBucket& b) { return b.key == 1970; });
    ASSERT_NE(it, decades.end());
    const int index = static_cast<int>(it - decades.begin());
    const int64_t rows = it->rows;
    const std::set<QString> wanted = titlesOfDecade(1970);
    ASSERT_EQ(static_cast<int64_t>(wanted.size()), rows);
    ASSERT_GT(rows, 0);

    // A real click in the middle of the bar.
    QChartView* view = window->yearChart();
    auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->barSets().size(), 1);
    const QPointF inChart = view->chart()->mapToPosition(QPointF(index, static_cast<qreal>(rows) / 2), series);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(inChart));

    EXPECT_EQ(listedTitles(), wanted);
    EXPECT_EQ(frame.document().displayedCount(), rows);
    // The window follows the list once it rests.
    QTRY_COMPARE(window->stats().rows, rows);
    ASSERT_EQ(window->stats().decades.size(), 1u);
    EXPECT_EQ(window->stats().decades[0].key, 1970);

    frame.runCommand(rh::cmd::ShowAllRows);
    QTRY_COMPARE(window->stats().rows, int64_t {45});
}

TEST_F(StatisticsWindowTest, GapAndSliceRunTheirSearches)
{
    CDlgStatistik* window = frame.showStatisticsWindow();
    // The rows without a year, through the gap's bucket as the table's click runs it.
    window->chooseBucket(window->stats().gaps[static_cast<size_t>(rh::StatsGap::Jahr)]);
    EXPECT_EQ(frame.document().displayedCount(), 9);
    for (const CListData* r : frame.document().displayedRows())
        EXPECT_EQ(r->m_nJahr, -1);
    window->refresh();
    // Within those, the WAV slice of the pie (its clicked signal).
    auto* types = window->findChild<QChartView*>(QStringLiteral("Dateitypen"));
    ASSERT_NE(types, nullptr);
    const auto& fileTypes = window->stats().fileTypes;
    const auto wav = std::find_if(fileTypes.begin(), fileTypes.end(), [](const rh::StatsBucket& b) { return b.label == "WAV"; });
    ASSERT_NE(wav, fileTypes.end());
    auto* pie = qobject_cast<QPieSeries*>(types->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    const int64_t wavRows = wav->rows;
    emit pie->slices().at(static_cast<int>(wav - fileTypes.begin()))->clicked();
    EXPECT_EQ(frame.document().displayedCount(), wavRows);
    for (const CListData* r : frame.document().displayedRows()) {
        EXPECT_EQ(r->m_nJahr, -1);
        EXPECT_EQ(r->m_nDateityp, DATEITYP_WAV);
    }
}

TEST_F(StatisticsWindowTest, ChartIsWrittenAsPng)
{
    CDlgStatistik* window = frame.showStatisticsWindow();
    for (int tab = 0; tab < window->tabs()->count(); ++tab) {
        window->tabs()->setCurrentIndex(tab);
        const std::string path = settings.dir().file("bild" + std::to_string(tab) + ".png");
        ASSERT_TRUE(window->saveImage(QString::fromStdString(path)));
        const std::string bytes = rhtest::readFile(path);
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
    }
    EXPECT_FALSE(window->saveImage(QString::fromStdString(settings.dir().file("fehlt/bild.png"))));
}

} // namespace
