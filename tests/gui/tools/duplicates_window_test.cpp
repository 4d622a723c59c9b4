// The result window of "Doppelte Titel suchen": one group per set, the best first; a double
// click hands the file's row to the list; the mark button closes the window with the request.
#include "gui/tools/DlgDoppelteTitel.h"

#include "core/catalogue/ListData.h"

#include <QPushButton>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DuplicatesWindow, ShowsTheGroupsSelectsOnDoubleClickAndAsksToMark)
{
    std::vector<std::unique_ptr<CListData>> owned;
    const auto row = [&](const char* path, int bitRate) {
        owned.push_back(std::make_unique<CListData>(path));
        owned.back()->m_nBitRate = bitRate;
        return owned.back().get();
    };
    const CDlgDoppelteTitel::Rows groups = {{row("/m/a.flac", 900), row("/m/a.mp3", 128)},
                                            {row("/m/b.mp3", 320), row("/x/b.mp3", 320), row("/y/b.mp3", 128)}};
    CListData* selected = nullptr;
    CDlgDoppelteTitel dialog(groups, [](const CListData& r) { return std::string(r.dateiname()); },
                             [&](CListData* r) { selected = r; });
    QTreeWidget* tree = dialog.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 3);
    const QTreeWidgetItem* best = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(best->text(0), "/m/a.flac");
    EXPECT_EQ(best->text(1), "FLAC");
    EXPECT_EQ(best->text(2), "900 kbit/s");

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    tree->expandAll();
    // Double clicks as the user makes them, on the lines as they are drawn.
    const auto doubleClick = [&](const QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        // A real double click is a click and then the double click event.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(tree->topLevelItem(1)->child(2));
    EXPECT_EQ(selected, groups[1][2]);
    selected = nullptr;
    doubleClick(tree->topLevelItem(1)); // a group's line names no row
    EXPECT_EQ(selected, nullptr);

    EXPECT_FALSE(dialog.markRequested());
    dialog.findChild<QPushButton*>("markieren")->click();
    EXPECT_TRUE(dialog.markRequested());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The window deletes nothing and marks nothing itself.
    for (const auto& r : owned)
        EXPECT_FALSE(r->isMarked());
}

} // namespace
