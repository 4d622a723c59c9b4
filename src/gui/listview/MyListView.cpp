/*
 * Shows the document's displayed records as selectable rows and turns the selection into the
 * marked-row set that bulk commands use. The view owns a ProjectListModel that reads cells
 * straight from the document, and a ColumnLayout whose order and widths go to and from the
 * settings. Each selection change restarts a zero-interval single-shot timer, so a burst of
 * changes reports counts and the current record once, through selectionSettled. Bulk changes hold
 * an UpdateLock so the timer stays quiet, and report by calling selectionSettled themselves. The
 * document drives the view through onDocUpdate hints and the SelectionPort calls.
 */
#include "gui/listview/MyListView.h"

#include "core/document/RillenhofDoc.h"
#include "core/catalogue/SettingsFile.h"
#include "core/ordering/CompareParameter.h"
#include "gui/frame/OperationGate.h"
#include "gui/frame/WaitCursor.h"
#include "gui/listview/ListDragDrop.h"
#include "gui/listview/ProjectListModel.h"
#include "gui/widgets/SortArrowPicture.h"

#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>


namespace rh {
namespace {

// Runs of consecutive rows of an ascending list.
std::vector<std::pair<int, int>> runsOf(const std::vector<int>& rows)
{
    // Each new row either extends the last run or opens a new one; a row not above the last run,
    // such as a duplicate, is dropped. Example: {2,3,4,7,7,8} gives (2,4),(7,8).
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        if (!runs.empty() && row == runs.back().second + 1)
            runs.back().second = row;
        else if (runs.empty() || row > runs.back().second)
            runs.emplace_back(row, row);
    }
    return runs;
}

// Takes its argument by value because it sorts it. It is true when the values are exactly 0..n-1,
// so an empty vector counts as one.
bool isPermutation(std::vector<int> order)
{
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != static_cast<int>(i))
            return false;
    return true;
}

// Sets the view's update lock for its lifetime and then restores the previous value rather than
// clearing it, so nested locks leave an outer lock in place.
class UpdateLock {
public:
    explicit UpdateLock(CMyListView& view) : m_view(view), m_was(view.updateLock()) { view.setUpdateLock(true); }
    ~UpdateLock() { m_view.setUpdateLock(m_was); }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    CMyListView& m_view;
    bool m_was;
};

} // namespace

CMyListView::CMyListView(CRillenhofDoc& doc, QWidget* parent) : QTableView(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("ListArea"));
    // The model keeps references to the document and to m_layout, so its cells and headers always
    // follow the current layout.
    m_model = new ProjectListModel(m_doc, m_layout, this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(true);
    setWordWrap(false);
    setIconSize(QSize(14, 14));
    // With PreventContextMenu no context-menu event is sent, which leaves the right button to
    // mousePressEvent alone.
    setContextMenuPolicy(Qt::PreventContextMenu); // our own menu on the right button, see mousePressEvent
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row heights of the font height plus 6 pixels let the view place rows without asking
    // each one its size.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(8);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionClicked, this, &CMyListView::headerClicked);

    m_settle.setSingleShot(true);
    // An interval of 0 fires once the pending events have been handled, which is what gathers a
    // burst of selection changes into one report.
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, &CMyListView::selectionSettled);

    m_dragDrop = new ListDragDrop(*this, m_doc);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Copy is the only action offered for a drop; ListDragDrop does the actual reading in.
    setDefaultDropAction(Qt::CopyAction);

    applyLayout();
    // The view is registered as the document's observer here and removed in the destructor.
    m_doc.addObserver(this);
}

CMyListView::~CMyListView()
{
    m_doc.removeObserver(this);
    // The layout is saved while the header still exists, so the last order and widths reach the
    // settings.
    saveLayout();
}

std::array<int, ColumnLayout::kColumns> CMyListView::fittedDefaultWidths() const
{
    // The column table's widths were made for an 8-point dialog font of about 6 pixels per
    // average character; this platform's fonts are wider. Scale them, and never below what
    // the header text and its sort arrow need.
    constexpr double kTableAverageCharWidth = 6.0;
    const QHeaderView* header = horizontalHeader();
    const QFontMetricsF metrics(header->font());
    // The scale is never below 1, so table widths only grow. Example: an average character width
    // of 7.5 px gives 1.25, and a table width of 80 becomes 100.
    const double scale = std::max(1.0, metrics.averageCharWidth() / kTableAverageCharWidth);
    const QStyle* style = header->style();
    // Room beside the header text for the margins on both sides, the sort mark and 8 pixels. With
    // a margin of 4 and a mark of 16 it is 32.
    const int room = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
        + style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8;
    std::array<int, ColumnLayout::kColumns> widths = ColumnLayout::tableWidths();
    // The loop starts at column 1, so column 0 keeps its table width unscaled.
    for (int c = 1; c < ColumnLayout::kColumns; ++c) {
        int& w = widths[static_cast<size_t>(c)];
        const QString text = QString::fromStdString(ColumnLayout::headerText(c, settings()));
        w = std::max(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + room);
    }
    return widths;
}

void CMyListView::applyLayout()
{
    // The fitted widths go in before the settings are loaded, and the model is rebuilt only after
    // that, so its headers come from the loaded list of shown columns.
    m_layout.setDefaultWidths(fittedDefaultWidths());
    m_layout.load(settings());
    m_model->rebuildColumns();
    QHeaderView* header = horizontalHeader();
    const auto& shown = m_layout.shown();
    for (size_t k = 0; k < shown.size(); ++k) {
        const int column = shown[k];
        // Section k of the header is shown column k of the layout. Only the COL_KENNZEICHEN column
        // is fixed in size; the user can resize every other one.
        header->setSectionResizeMode(static_cast<int>(k), column == COL_KENNZEICHEN ? QHeaderView::Fixed : QHeaderView::Interactive);
        header->resizeSection(static_cast<int>(k), m_layout[column].nWidth);
    }
    // The stored order array: position p shows list column order[p].
    const std::vector<int> order = m_layout.visualOrder();
    // A stored order that does not fit the current columns is skipped, and the header keeps its
    // default order. Placing positions in ascending order means a later move never shifts a
    // section that is already placed.
    if (isPermutation(order))
        for (int p = 0; p < static_cast<int>(order.size()); ++p)
            header->moveSection(header->visualIndex(order[static_cast<size_t>(p)]), p);
    // A new layout starts with no arrow, and the form is told there is no current record.
    SetSortIndicator(-1, 0);
    emit currentRecordChanged(nullptr);
}

void CMyListView::saveLayout()
{
    const QHeaderView* header = horizontalHeader();
    const int n = header->count();
    std::vector<int> order(static_cast<size_t>(n)), widths(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // order follows visual positions, matching what visualOrder returns. sectionSize takes a
        // logical index, so widths[k] is the width of list column k.
        order[static_cast<size_t>(k)] = header->logicalIndex(k);
        widths[static_cast<size_t>(k)] = header->sectionSize(k);
    }
    m_layout.takeFromView(order, widths);
    m_layout.save(settings());
}

void CMyListView::rebuildColumns()
{
    // Saved first, so the user's current order and widths survive the rebuild.
    saveLayout();
    // Put the header back in identifier order before the new set of columns arrives.
    QHeaderView* header = horizontalHeader();
    for (int k = 0; k < header->count(); ++k)
        header->moveSection(header->visualIndex(k), k);
    applyLayout();
}

void CMyListView::headerClicked(int listColumn)
{
    // A click on a list column that has no column id is ignored.
    const int column = m_model->columnIdAt(listColumn);
    if (column < 0)
        return;
    COMPAREPARAMETER param;
    // The sort uses the reverse of the stored direction. The stored direction is updated when the
    // document reports HINT_SORT, so the next click on the same column reverses it again.
    param.addKey(column, -m_layout[column].cSortDir);
    sortBy(param);
}

void CMyListView::sortBy(const COMPAREPARAMETER& param)
{
    CMyWaitCursor wait;
    m_doc.sort(param);
    // The rows keep their count and only their order changes, so a repaint is enough and no model
    // reset is needed.
    viewport()->update();
}

void CMyListView::SetSortIndicator(int column, int direction)
{
    m_arrowColumn = column < 0 ? -1 : column;
    // Any negative column means no arrow and direction 0. Otherwise -1 stays -1 and every other
    // direction becomes +1.
    m_arrowDirection = m_arrowColumn < 0 ? 0 : (direction == -1 ? -1 : 1);
    showSortArrow();
}

void CMyListView::showSortArrow()
{
    QHeaderView* header = horizontalHeader();
    // The arrow is stored by column id. When that column is not shown it has no list column, and
    // the indicator is hidden.
    const int listColumn = m_arrowColumn < 0 ? -1 : m_layout.listColumnOf(m_arrowColumn);
    header->setSortIndicatorShown(listColumn >= 0);
    // headerOrderForArrow picks whichever Qt sort order draws the wanted arrow in the current
    // style.
    header->setSortIndicator(listColumn, headerOrderForArrow(*header->style(), m_arrowDirection == -1));
}

int CMyListView::sortArrow(int* column) const
{
    const int listColumn = m_arrowColumn < 0 ? -1 : m_layout.listColumnOf(m_arrowColumn);
    if (column)
        *column = listColumn < 0 ? -1 : m_arrowColumn;
    // A column whose arrow cannot be seen reports 0, and -1 through `column`.
    return listColumn < 0 ? 0 : m_arrowDirection;
}

void CMyListView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Another style may draw the same order the other way up.
    if (event->type() == QEvent::StyleChange)
        showSortArrow();
}

void CMyListView::showOnlyMarkedRows()
{
    CMyWaitCursor wait;
    m_doc.showOnlyMarkedRows();
    viewport()->update();
}

void CMyListView::scrollToFirstMarked()
{
    const auto ranges = selectedRanges();
    if (!ranges.empty())
        scrollTo(m_model->index(ranges.front().first, 0), QAbstractItemView::PositionAtTop);
}

std::vector<std::pair<int, int>> CMyListView::selectedRanges() const
{
    std::vector<std::pair<int, int>> ranges;
    if (!selectionModel())
        return ranges;
    // Only row spans are taken; the selection always covers whole rows.
    for (const QItemSelectionRange& r : selectionModel()->selection())
        ranges.emplace_back(r.top(), r.bottom());
    // Selection ranges may overlap or touch, so they are sorted and merged. Example:
    // (0,2),(4,6),(3,5),(8,9) sorts to (0,2),(3,5),(4,6),(8,9) and merges to (0,6),(8,9).
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& r : ranges) {
        if (!merged.empty() && r.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    return merged;
}

void CMyListView::selectRanges(const std::vector<std::pair<int, int>>& ranges, bool select)
{
    // With no columns there is no index to select, so nothing is done.
    const int last = m_model->columnCount() - 1;
    if (last < 0 || ranges.empty())
        return;
    QItemSelection selection;
    for (const auto& [top, bottom] : ranges)
        selection.select(m_model->index(top, 0), m_model->index(bottom, last));
    selectionModel()->select(selection, (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect));
}

int CMyListView::selectedCount() const
{
    int count = 0;
    for (const auto& [top, bottom] : selectedRanges())
        count += bottom - top + 1;
    return count;
}

CListData* CMyListView::currentRecord() const
{
    const auto ranges = selectedRanges();
    // The result is a record only when exactly one row is selected: one range whose top is also
    // its bottom.
    if (ranges.size() != 1 || ranges.front().first != ranges.front().second)
        return nullptr;
    return m_model->recordAt(ranges.front().first);
}

std::vector<int> CMyListView::selectedRows()
{
    std::vector<int> rows;
    // The rows come in ascending order because the ranges are sorted and merged.
    for (const auto& [top, bottom] : selectedRanges())
        for (int r = top; r <= bottom; ++r)
            rows.push_back(r);
    return rows;
}

int CMyListView::focusedRow()
{
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : -1;
}

void CMyListView::setSelection(const std::vector<int>& rows, int focusRow)
{
    // The lock keeps the settle timer from starting. This call does not report the new selection
    // itself.
    UpdateLock lock(*this);
    selectionModel()->clearSelection();
    selectRanges(runsOf(rows), true);
    // An out-of-range focus row is ignored. NoUpdate moves the current index without touching the
    // new selection.
    if (focusRow >= 0 && focusRow < m_model->rowCount())
        selectionModel()->setCurrentIndex(m_model->index(focusRow, 0), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void CMyListView::SetRowMarks(MarkMode mode, int row)
{
    CMyWaitCursor wait;
    {
        UpdateLock lock(*this);
        const int rows = m_model->rowCount();
        switch (mode) {
        case MARK_ALL:
            if (rows > 0)
                selectRanges({{0, rows - 1}}, true);
            break;
        case MARK_NONE:
            selectionModel()->clearSelection();
            break;
        // Example with 10 rows and the runs (2,3),(6,6) selected: the gaps are (0,1), (4,5) and
        // (7,9).
        case MARK_INVERT: {
            // The gaps between the selected runs become the selection.
            std::vector<std::pair<int, int>> gaps;
            int next = 0;
            for (const auto& [top, bottom] : selectedRanges()) {
                if (top > next)
                    gaps.emplace_back(next, top - 1);
                next = bottom + 1;
            }
            if (next < rows)
                gaps.emplace_back(next, rows - 1);
            selectionModel()->clearSelection();
            selectRanges(gaps, true);
            break;
        }
        // The single row is added to the existing selection, not put in its place.
        case MARK_SINGLE:
            if (row >= 0 && row < rows) {
                selectRanges({{row, row}}, true);
                selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
                scrollTo(m_model->index(row, 0));
            }
            break;
        case MARK_NAVIGATION: {
            std::vector<int> marked;
            // Every row is asked for its record, so the cost grows with the length of the list.
            for (int r = 0; r < rows; ++r)
                if (const CListData* record = m_model->recordAt(r); record && record->hasNavigation())
                    marked.push_back(r);
            selectionModel()->clearSelection();
            selectRanges(runsOf(marked), true);
            break;
        }
        }
    }
    selectionSettled();
}

void CMyListView::setRowCount(int count)
{
    const int before = m_model->rowCount();
    // The same count means the rows may have changed in place, so only a repaint is needed.
    if (count == before) {
        viewport()->update();
        return;
    }
    // Rows added at the end ("Alle Zeilen anzeigen", merged projects) leave the rows above
    // where they were, so their selection and focus stay; when rows go, the document says
    // afterwards which rows to select.
    const auto kept = count > before ? selectedRanges() : std::vector<std::pair<int, int>>();
    const int focus = count > before ? focusedRow() : -1;
    // setRows resets the model, which drops the selection the view had.
    m_model->setRows(count);
    // A new set of rows (a search result, an opened project) starts at its top, not at the
    // scroll position of the rows it replaced.
    if (before == 0 || count == 0)
        scrollToTop();
    if (kept.empty() && focus < 0)
        return;
    // The restored selection is the one that was already reported, so the lock keeps it from being
    // reported again.
    UpdateLock lock(*this);
    selectRanges(kept, true);
    if (focus >= 0)
        selectionModel()->setCurrentIndex(m_model->index(focus, 0), QItemSelectionModel::NoUpdate);
}

void CMyListView::selectionSettled()
{
    // Stops a pending timer so that the same change is not reported twice.
    m_settle.stop();
    if (OperationGate::busy()) {
        // The form reads the file's tag facts through the reader workers: not while an
        // operation is using them.
        OperationGate::whenIdle(this, [this] { selectionSettled(); });
        return;
    }
    std::vector<const CListData*> selected;
    for (const auto& [top, bottom] : selectedRanges())
        for (int r = top; r <= bottom; ++r)
            if (const CListData* record = m_model->recordAt(r))
                selected.push_back(record);
    emit statusCounts(m_model->rowCount(), selected);
    emit currentRecordChanged(selected.size() == 1 ? const_cast<CListData*>(selected.front()) : nullptr);
}

void CMyListView::recordEdited(CListData* record)
{
    // Only exactly one selected row can be refreshed. Any other count is passed on as
    // editWithoutSingleRow.
    if (selectedCount() != 1) {
        emit editWithoutSingleRow();
        return;
    }
    const auto ranges = selectedRanges();
    m_model->refreshRow(ranges.front().first);
    // Only a record that is not null marks the document as modified; a null one only refreshes the
    // row.
    if (record)
        m_doc.setModified(true);
}

void CMyListView::applyMarks()
{
    // The marked rows are added to the current selection, not put in its place.
    const std::vector<int> rows = m_doc.takeMarkedRows();
    {
        UpdateLock lock(*this);
        selectRanges(runsOf(rows), true);
    }
    viewport()->update();
}

void CMyListView::clearList()
{
    // Emptying the model also clears the selection, and the report that follows shows zero rows.
    m_model->setRows(0);
    SetSortIndicator(-1, 0);
    m_layout.resetSortDirections(); // a new or opened project starts with the first click descending
    selectionSettled();
}

void CMyListView::onDocUpdate(DocHint hint, CListData* record)
{
    switch (hint) {
    case HINT_SHOW_RECORD:
        emit currentRecordChanged(record); // the list only passes it on to the form
        break;
    case HINT_RECORD_CHANGED:
        recordEdited(record);
        break;
    case HINT_CLEAR_LIST:
        clearList();
        break;
    case HINT_REFRESH:
        viewport()->update();
        selectionSettled();
        break;
    case HINT_SORT: {
        const COMPAREPARAMETER& sort = m_doc.lastSort();
        // A sort without keys clears the arrow.
        if (sort.m_nKeyCount <= 0) {
            SetSortIndicator(-1, 0);
            break;
        }
        const int column = sort.m_nKeyColumn[0];
        const int direction = sort.directionSign(0);
        if (column >= 0 && column < ColumnLayout::kColumns)
            m_layout[column].cSortDir = static_cast<signed char>(direction == 0 ? 1 : direction);
        SetSortIndicator(column, direction);
        break;
    }
    case HINT_APPLY_MARKS:
        applyMarks();
        break;
    }
}

void CMyListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The menu of the list; the click leaves the selection as it is.
        event->accept();
        // The menu deletes itself when it closes. It only adds the window's actions to itself, so
        // they stay with their owner.
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("ListContextMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : m_contextActions) {
            // A null entry in the list becomes a separator.
            if (action)
                menu->addAction(action);
            else
                menu->addSeparator();
        }
        QPoint at = event->globalPosition().toPoint();
        // The menu is centred horizontally on the click point.
        at.rx() -= menu->sizeHint().width() / 2;
        menu->popup(at);
        // The base handler is not called, so a right click changes neither the selection nor the
        // current row.
        return;
    }
    // Press and release may both change the selection (a click on a selected row selects it
    // alone on release, so that a drag can take all of them): the counts follow once both
    // are through, see selectionChanged.
    QTableView::mousePressEvent(event);
}

void CMyListView::keyPressEvent(QKeyEvent* event)
{
    // The key is handled by the table first, so Delete still does what the table does with it, and
    // deleteRequested comes afterwards.
    QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete)
        emit deleteRequested();
}

void CMyListView::startDrag(Qt::DropActions)
{
    // The actions offered are ignored; ListDragDrop decides what a drag carries.
    m_dragDrop->startDrag();
}

void CMyListView::dragEnterEvent(QDragEnterEvent* event)
{
    // A QDragEnterEvent is a QDragMoveEvent, so entering and moving share one handler.
    m_dragDrop->dragOver(event);
}

void CMyListView::dragMoveEvent(QDragMoveEvent* event)
{
    m_dragDrop->dragOver(event);
}

void CMyListView::dropEvent(QDropEvent* event)
{
    m_dragDrop->drop(event);
}

void CMyListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // Many changes in a row (a drag over rows, keys held down) report once, when the
    // events are through; bulk changes of our own hold the lock and report themselves.
    if (!m_bUpdateLock)
        m_settle.start();
}

} // namespace rh
