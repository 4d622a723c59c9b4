// The texts of the status bar's selection panes and the placement of the progress bar.
#include "core/app/ProgressPlacement.h"
#include "core/app/StatusPanes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CListData row(int32_t bytes, int32_t seconds)
{
    CListData r;
    r.m_nDateigroesse = bytes;
    r.m_nLaenge = seconds;
    return r;
}

std::vector<const CListData*> pointers(const std::vector<CListData>& rows)
{
    std::vector<const CListData*> p;
    for (const auto& r : rows)
        p.push_back(&r);
    return p;
}

} // namespace

TEST(StatusPanes, NoSelectionShowsZeroTimeAndZeroMByte)
{
    const auto sums = rh::sumSelection({});
    EXPECT_EQ(rh::lengthPaneText(sums.seconds), "00:00");
    EXPECT_EQ(rh::sizePaneText(sums.bytes), "0");
}

TEST(StatusPanes, SumsSelectedRowsAndCountsWholeMByte)
{
    const std::vector<CListData> rows {row(3145728, 200), row(1572864, 3700)};
    const auto sums = rh::sumSelection(pointers(rows));
    EXPECT_EQ(rh::sizePaneText(sums.bytes), "4"); // 4.5 MByte, integer division
    EXPECT_EQ(rh::lengthPaneText(sums.seconds), "01:05:00");
}

TEST(StatusPanes, UnknownValuesAddNothingAndLargeFilesStayPositive)
{
    // -1 is "not known"; a 3 GB file has its low 32 bits stored, which read signed is negative.
    const std::vector<CListData> rows {row(-1, -1), row(static_cast<int32_t>(0xC0000000u), 10)};
    const auto sums = rh::sumSelection(pointers(rows));
    EXPECT_EQ(sums.seconds, 10);
    EXPECT_EQ(rh::sizePaneText(sums.bytes), "3.072");
}

TEST(StatusPanes, TooltipsComeFromTheSecondHalfCutTo80Characters)
{
    EXPECT_EQ(rh::paneTooltip(152), "Größe aller markierten Dateien in MByte");
    // 146 is 70 characters long, the limit only cuts longer ones.
    EXPECT_EQ(rh::paneTooltip(146), "Anzahl der Audiodateien in diesem Projekt (sichtbare und unsichtbare)");
    ASSERT_EQ(rh::statusPanes().size(), 6u);
    EXPECT_EQ(rh::statusPanes()[0].id, 151);
    EXPECT_EQ(rh::statusPanes()[4].width, 76);
    EXPECT_EQ(rh::progressStepText(12, 340), "12/340");
}

TEST(ProgressPlacement, TextThenBarUpToTheFirstPane)
{
    const auto p = rh::placeProgress(800, 120, true, 500);
    EXPECT_EQ(p.left, 120);
    EXPECT_EQ(p.right, 490);
    EXPECT_TRUE(p.showText);
}

TEST(ProgressPlacement, NarrowBarStartsAtTheLeftWithoutText)
{
    // Text 200 px wide, first pane at 215: 200 + 20 reaches 205.
    const auto p = rh::placeProgress(400, 200, true, 215);
    EXPECT_EQ(p.left, 0);
    EXPECT_FALSE(p.showText);
    const auto none = rh::placeProgress(800, 0, false, 500);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.right, 400);
    EXPECT_FALSE(none.showText);
}
