// The project list: columns from the settings, header sorting, the selection as the marked
// rows, the context menu, and the counts it reports.
#include "gui/listview/MyListView.h"
#include "gui/listview/ProjectListModel.h"

#include "gui/GuiTestSupport.h"

#include "core/catalogue/SettingsFile.h"
#include "core/document/RillenhofDoc.h"
#include "core/search/SearchCriteria.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ListViewTest : public ::testing::Test {
protected:
    void makeView(int rows = 10)
    {
        view = std::make_unique<rh::CMyListView>(doc);
        // The document is given the view here. This is how later document calls such as clear()
        // and showAllRows() reach the list in the tests below.
        doc.setEnvironment({nullptr, nullptr, nullptr, view.get(), nullptr, nullptr});
        for (int i = 0; i < rows; ++i) {
            auto r = std::make_unique<CListData>();
            // With ten rows, i * 7 mod 10 runs through 0, 7, 4, 1, 8, 5, 2, 9, 6, 3, so the titles
            // A to J are distinct and out of order, and a sort by title has to move rows.
            r->setTitel("Titel " + std::string(1, static_cast<char>('A' + (i * 7) % rows)));
            // Albums repeat as Album 0, 1, 2 by i mod 3, so a descending album sort puts an "Album
            // 2" row first (see the album click below).
            r->setAlbum("Album " + std::to_string(i % 3));
            r->setDateiname("/musik/" + std::to_string(i) + ".mp3");
            doc.setDisplayed(doc.appendRecord(std::move(r)), true);
        }
        // Records are appended straight to the document, so the view learns the row count once,
        // after all the appends.
        view->setRowCount(doc.displayedCount());
        view->resize(900, 400);
        view->show();
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> t;
        for (CListData* r : doc.displayedRows())
            t.emplace_back(r->titel());
        return t;
    }
    QPoint rowPoint(int row) const
    {
        // Column 1 is used when there is one, so the point lands in a text cell rather than in the
        // narrow icon column at 0.
        const int col = view->listModel()->columnCount() > 1 ? 1 : 0;
        return view->visualRect(view->listModel()->index(row, col)).center();
    }
    // Maps a column id to its header section; the result is -1 when the column is not shown.
    int headerSectionOf(int column) const { return view->columns().listColumnOf(column); }
    void clickHeader(int column)
    {
        QHeaderView* h = view->horizontalHeader();
        const int section = headerSectionOf(column);
        // Clicks the middle of the section in the header's viewport coordinates, as a user click
        // on that column heading would.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2));
    }

    // Members are built in order and destroyed in reverse. The settings file therefore exists
    // before the document and view, and the view, which is built on the document, goes first.
    rhtest::ScopedSettings settingsFile;
    rh::CRillenhofDoc doc;
    std::unique_ptr<rh::CMyListView> view;
};

TEST_F(ListViewTest, IconColumnIsEighteenPixelsAndFixed)
{
    // A stored width of 300 for the icon column is written first, to show that it is ignored.
    rh::settings().writeInt("Column_00", "COL_WIDTH", 300);
    makeView();
    QHeaderView* h = view->horizontalHeader();
    ASSERT_EQ(headerSectionOf(0), 0);
    EXPECT_EQ(h->sectionSize(0), 18);
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(view->listModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("*"));
    // The tooltip comes from the record; every file name made by makeView ends in .mp3.
    EXPECT_EQ(view->listModel()->data(view->listModel()->index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("MP3"));
}

TEST_F(ListViewTest, UserColumnShownOnlyWithBothSwitches)
{
    rh::settings().writeInt("Column_25", "COL_VISIBLE", 1);
    rh::settings().writeString("User", "TextUser2", "Anlass");
    makeView();
    // Only the visible flag is set so far, so the column stays hidden until the User2 switch is on
    // as well.
    EXPECT_EQ(headerSectionOf(25), -1);
    view.reset();
    rh::settings().writeInt("User", "User2", 1);
    // No rows are needed here, since only the header is checked and the document still holds the
    // earlier ten.
    makeView(0);
    const int section = headerSectionOf(25);
    ASSERT_GE(section, 0);
    EXPECT_EQ(view->listModel()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Anlass"));
}

TEST_F(ListViewTest, HeaderClicksAlternateTheDirectionPerColumn)
{
    makeView();
    clickHeader(COL_TITEL);
    std::vector<std::string> t = titles();
    // Sorted in reverse iteration order means descending: the first click on a column sorts
    // downwards.
    EXPECT_TRUE(std::is_sorted(t.rbegin(), t.rend()));
    int column = -1;
    // sortArrow returns the direction and also writes the sorted column through the pointer.
    EXPECT_EQ(view->sortArrow(&column), -1);
    EXPECT_EQ(column, COL_TITEL);

    clickHeader(COL_TITEL);
    t = titles();
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    EXPECT_EQ(view->sortArrow(), 1);

    clickHeader(COL_ALBUM);
    EXPECT_EQ(view->sortArrow(&column), -1);
    EXPECT_EQ(column, COL_ALBUM);
    // The album column starts with its own first direction, descending, whatever the title column
    // did before.
    EXPECT_EQ(doc.displayedAt(0)->album(), "Album 2");
}

TEST_F(ListViewTest, SelectionFollowsTheRecordsThroughASort)
{
    makeView();
    CListData* chosen = doc.displayedAt(3);
    view->setSelection({3}, 3);
    clickHeader(COL_TITEL);
    ASSERT_EQ(view->currentRecord(), chosen);
    EXPECT_EQ(doc.displayedAt(view->focusedRow()), chosen);
}

TEST_F(ListViewTest, RightClickOpensTheMenuWithoutSelecting)
{
    makeView();
    QAction play(QStringLiteral("Play"));
    // The null entry still yields an entry in the menu, so two actions are expected.
    view->setContextActions({&play, nullptr});
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rowPoint(4));
    EXPECT_EQ(view->selectedCount(), 0);
    auto* menu = view->findChild<QMenu*>(QStringLiteral("ListContextMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(), 2);
    menu->close();
}

TEST_F(ListViewTest, ShowOnlyMarkedRowsKeepsThemSelected)
{
    makeView();
    CListData* second = doc.displayedAt(1);
    CListData* fifth = doc.displayedAt(4);
    view->setSelection({1, 4}, -1);
    view->showOnlyMarkedRows();
    ASSERT_EQ(doc.displayedCount(), 2);
    EXPECT_EQ(view->listModel()->rowCount(), 2);
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {0, 1}));
    EXPECT_EQ(doc.displayedAt(0), second);
    EXPECT_EQ(doc.displayedAt(1), fifth);
    // Only the display narrows; all ten records stay in the document.
    EXPECT_EQ(doc.recordCount(), 10);
}

TEST_F(ListViewTest, RowMarkModes)
{
    makeView();
    doc.displayedAt(2)->setNavigation(true);
    doc.displayedAt(7)->setNavigation(true);
    view->setSelection({0, 1, 5}, -1);
    struct Step {
        rh::MarkMode mode;
        int row;
        std::vector<int> expected;
    } steps[] = {
        {rh::MARK_INVERT, -1, {2, 3, 4, 6, 7, 8, 9}},
        {rh::MARK_NONE, -1, {}},
        {rh::MARK_SINGLE, 6, {6}},
        {rh::MARK_SINGLE, 8, {6, 8}}, // adds; callers clear first
        {rh::MARK_NAVIGATION, -1, {2, 7}},
        {rh::MARK_ALL, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Step& s : steps) {
        view->SetRowMarks(s.mode, s.row);
        EXPECT_EQ(view->selectedRows(), s.expected) << "mode " << s.mode;
    }
    // The focus stays on the last single-marked row: MARK_NAVIGATION and MARK_ALL leave it where
    // it was.
    EXPECT_EQ(view->focusedRow(), 8);
}

TEST_F(ListViewTest, BulkChangesReportOnceClicksReportEachTime)
{
    makeView();
    // Lets signals from building and showing the view pass before the spies start counting.
    QTest::qWait(20);
    QSignalSpy counts(view.get(), &rh::CMyListView::statusCounts);
    QSignalSpy current(view.get(), &rh::CMyListView::currentRecordChanged);
    view->SetRowMarks(rh::MARK_ALL);
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(current.size(), 1);
    // With all rows marked there is no single current record, so the change carries a null record.
    EXPECT_EQ(current.last().at(0).value<CListData*>(), nullptr);

    counts.clear();
    current.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.size(), 1);
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current.last().at(0).value<CListData*>(), doc.displayedAt(3));
}

TEST_F(ListViewTest, ChangedRecordNeedsExactlyOneSelectedRow)
{
    makeView();
    QSignalSpy refused(view.get(), &rh::CMyListView::editWithoutSingleRow);
    view->setSelection({2, 3}, -1);
    // With two rows marked the edit is refused: the signal fires once and the document stays
    // unmodified.
    view->recordEdited(doc.displayedAt(2));
    EXPECT_EQ(refused.size(), 1);
    EXPECT_FALSE(doc.isModified());
    view->setSelection({2}, 2);
    view->recordEdited(doc.displayedAt(2));
    EXPECT_EQ(refused.size(), 1);
    EXPECT_TRUE(doc.isModified());
}

TEST_F(ListViewTest, ColumnOrderAndWidthsComeBack)
{
    makeView(0);
    QHeaderView* h = view->horizontalHeader();
    const int titel = headerSectionOf(COL_TITEL);
    const int album = headerSectionOf(COL_ALBUM);
    h->moveSection(h->visualIndex(album), 1);
    h->resizeSection(titel, 222);
    // The icon column does not keep this width; after rebuilding, its section is back at 18.
    h->resizeSection(0, 300); // the icon column does not keep this
    // Destroying the view is what lets the order and widths come back in the next view.
    view.reset();

    makeView(0);
    h = view->horizontalHeader();
    EXPECT_EQ(h->visualIndex(headerSectionOf(COL_ALBUM)), 1);
    EXPECT_EQ(h->sectionSize(headerSectionOf(COL_TITEL)), 222);
    EXPECT_EQ(h->sectionSize(0), 18);
}

TEST_F(ListViewTest, ClearingTheProjectEmptiesTheListAndResetsDirections)
{
    makeView();
    clickHeader(COL_TITEL); // descending, next would be ascending
    doc.clear();
    EXPECT_EQ(view->listModel()->rowCount(), 0);
    EXPECT_EQ(view->sortArrow(), 0);
    // Clearing also resets the stored direction of the title column to 1.
    EXPECT_EQ(view->columns()[COL_TITEL].cSortDir, 1);
}

} // namespace

namespace {

TEST_F(ListViewTest, ShowingAllRowsKeepsTheSelectionOfTheRowsThatStayed)
{
    makeView();
    CListData* fourth = doc.displayedAt(3);
    view->setSelection({0, 3}, 3);
    view->showOnlyMarkedRows();
    view->setSelection({1}, 1);
    // The rows that were shown keep their places at the top and the others are appended after
    // them. The fourth record is therefore now row 1, and it stays selected and current.
    doc.showAllRows();
    EXPECT_EQ(doc.displayedCount(), 10);
    EXPECT_EQ(view->selectedRows(), (std::vector<int> {1}));
    EXPECT_EQ(view->currentRecord(), fourth);
    EXPECT_EQ(view->focusedRow(), 1);
}

} // namespace

namespace {

TEST_F(ListViewTest, ArrowGoesWhenUnsortedRowsAreAppended)
{
    makeView();
    clickHeader(COL_TITEL);
    ASSERT_NE(view->sortArrow(), 0);
    view->setSelection({0, 1}, 0);
    view->showOnlyMarkedRows();
    EXPECT_NE(view->sortArrow(), 0) << "two rows of a sorted list are still sorted";
    doc.showAllRows();
    int column = -1;
    // The rows appended by showAllRows are not in title order, so the arrow is removed.
    EXPECT_EQ(view->sortArrow(&column), 0);
}

TEST_F(ListViewTest, ANewSearchResultStartsAtTheTop)
{
    // 3000 rows make the list long enough to scroll.
    makeView(3000);
    view->scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    rh::SearchCriteria c;
    c.titel = "Titel";
    ASSERT_FALSE(doc.search(c));
    QCoreApplication::processEvents();
    // A new search result puts the scroll position back at the top.
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->rowAt(0), 0);
}

} // namespace

namespace {

// Which way the arrow in a header section points, from the section's pixels with and
// without the indicator (independent of how the list picks the order).
bool arrowInSectionPointsDown(QHeaderView* header, int section, const QImage& withoutArrow)
{
    const QRect r(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
    const QImage with = header->viewport()->grab(r).toImage();
    const QImage without = withoutArrow.copy(r);
    int top = -1, bottom = -1;
    // Counts, for each pixel row of the section, the pixels that change when the arrow is drawn.
    std::vector<int> perRow(static_cast<size_t>(with.height()), 0);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++perRow[static_cast<size_t>(y)];
                if (top < 0)
                    top = y;
                bottom = y;
            }
    EXPECT_GE(top, 0) << "no arrow drawn";
    // The changed rows are split at their midpoint. A down arrow is widest at its top: for rows 10
    // to 14 with widths 9, 7, 5, 3, 1 the midpoint is 12, upper = 21 and lower = 4, so the result
    // is true.
    long upper = 0, lower = 0;
    // When no arrow was drawn, top and bottom are -1, the loop does not run and the result is
    // false, after the failing check above.
    for (int y = std::max(top, 0); y <= bottom; ++y)
        (y <= (top + bottom) / 2 ? upper : lower) += perRow[static_cast<size_t>(y)];
    return upper > lower;
}

TEST_F(ListViewTest, ArrowsLookTheSameInEveryStyle)
{
    // The style is put back after the loop, so later tests draw with the usual style.
    const QString before = QApplication::style()->name();
    for (const QString& name : QStyleFactory::keys()) {
        SCOPED_TRACE(name.toStdString());
        QApplication::setStyle(QStyleFactory::create(name));
        makeView();
        QHeaderView* header = view->horizontalHeader();
        const int section = headerSectionOf(COL_TITEL);
        // The reference image without any arrow is taken first, so the comparison sees only the
        // arrow.
        view->SetSortIndicator(-1, 0);
        QCoreApplication::processEvents();
        const QImage plain = header->viewport()->grab().toImage();

        view->SetSortIndicator(COL_TITEL, 1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(arrowInSectionPointsDown(header, section, plain)) << "ascending must point up";
        EXPECT_EQ(view->sortArrow(), 1);

        view->SetSortIndicator(COL_TITEL, -1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(arrowInSectionPointsDown(header, section, plain)) << "descending must point down";
        EXPECT_EQ(view->sortArrow(), -1);
        // Each style gets a fresh view; the old one has to go before makeView replaces it.
        view.reset();
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

} // namespace

namespace {

TEST_F(ListViewTest, DefaultWidthsShowWholeHeadersAndStoredWidthsStay)
{
    rh::settings().writeInt("Column_02", "COL_WIDTH", 57); // the user's own width of one column
    makeView();
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int k = 0; k < header->count(); ++k) {
        const int column = view->listModel()->columnIdAt(k);
        // The icon column has a fixed width, and column 2 carries the stored width, so neither is
        // held to the text rule.
        if (column == COL_KENNZEICHEN || column == 2)
            continue;
        const QString text = view->listModel()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        // A default width holds the header text plus at least 8 pixels.
        EXPECT_GE(header->sectionSize(k), metrics.horizontalAdvance(text) + 8) << text.toStdString();
    }
    EXPECT_EQ(header->sectionSize(headerSectionOf(2)), 57);
}

} // namespace
