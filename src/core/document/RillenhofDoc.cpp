/*
 * Keeps the open project: the owned records in m_records and raw pointers to the shown ones in
 * m_displayed, with each record's inDisplayedRows flag kept equal to its presence there.
 * Operations change rows through setDisplayed and removeDisplayedRow. They then tell the views by
 * hints through notify, and tell the list its row count through setRowCount. The selection
 * survives reorders and searches because records are marked with LD_MARKIERT and read back with
 * takeMarkedRows. A null selection port is skipped, and a null progress or files port is replaced
 * by a fallback.
 */
#include "core/document/RillenhofDoc.h"

#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/ordering/RecordSort.h"
#include "core/search/WantList.h"

#include <algorithm>

namespace rh {
namespace {
// Both vectors grow in steps of 50000 entries. Records are separate heap objects, so the pointers
// in m_displayed survive a reallocation of m_records.
constexpr size_t kGrowth = 50000;
} // namespace

CRillenhofDoc::CRillenhofDoc(DocEnvironment env) : m_env(env)
{
}

CRillenhofDoc::~CRillenhofDoc() = default;

void CRillenhofDoc::addObserver(DocObserver* observer) { m_observers.push_back(observer); }

void CRillenhofDoc::removeObserver(DocObserver* observer) { std::erase(m_observers, observer); }

void CRillenhofDoc::notify(DocHint hint, CListData* record)
{
    // A copy is walked, so an observer that adds or removes one while handling the hint cannot
    // upset the loop.
    for (DocObserver* o : std::vector<DocObserver*>(m_observers))
        o->onDocUpdate(hint, record);
}

void CRillenhofDoc::refreshViews()
{
    notify(HINT_APPLY_MARKS);
    notify(HINT_REFRESH);
}

void CRillenhofDoc::setRowCount()
{
    if (m_env.selection)
        m_env.selection->setRowCount(displayedCount());
}

void CRillenhofDoc::clearSelection()
{
    if (m_env.selection)
        m_env.selection->setRowMarks(MARK_NONE);
}

std::vector<int> CRillenhofDoc::selectedRows()
{
    if (!m_env.selection)
        return {};
    std::vector<int> rows = m_env.selection->selectedRows();
    // The port's rows are cut to the displayed range, sorted and made unique, so callers may index
    // m_displayed with them and binary-search them.
    std::erase_if(rows, [this](int r) { return r < 0 || r >= displayedCount(); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

DocFileAccess& CRillenhofDoc::files()
{
    if (m_env.files)
        return *m_env.files;
    if (!m_ownFiles)
        m_ownFiles = makeReaderPoolFileAccess();
    return *m_ownFiles;
}

std::string CRillenhofDoc::nativePathOf(const CListData& record) const
{
    return resolveAudioPath(m_params, record.dateiname());
}

std::string CRillenhofDoc::title() const
{
    if (m_path.empty())
        return "Unbenannt";
    const SplitPath p = SplitPath::of(m_path);
    return p.name + p.ext;
}

// --- records and rows

CListData* CRillenhofDoc::displayedAt(int row) const
{
    return row >= 0 && row < displayedCount() ? m_displayed[static_cast<size_t>(row)] : nullptr;
}

CListData* CRillenhofDoc::recordAt(int i) const
{
    return i >= 0 && i < recordCount() ? m_records[static_cast<size_t>(i)].get() : nullptr;
}

CListData* CRillenhofDoc::appendRecord(std::unique_ptr<CListData> record)
{
    if (m_records.size() == m_records.capacity())
        m_records.reserve(m_records.size() + kGrowth);
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void CRillenhofDoc::setDisplayed(CListData* record, bool show, int rowHint)
{
    if (!record)
        return;
    if (show) {
        // Showing an already shown record does nothing. A new row goes to the end, which breaks
        // any sort order.
        if (!record->inDisplayedRows()) {
            record->setInDisplayedRows(true);
            if (m_displayed.size() == m_displayed.capacity())
                m_displayed.reserve(m_displayed.size() + kGrowth);
            m_displayed.push_back(record);
            forgetSortOrder();
        }
        return;
    }
    if (!record->inDisplayedRows())
        return;
    // The hint saves the linear search when it names the right row. Otherwise the find cannot
    // miss, since the flag says the record is in m_displayed.
    if (rowHint >= 0 && rowHint < displayedCount() && m_displayed[static_cast<size_t>(rowHint)] == record) {
        removeDisplayedRow(rowHint);
        return;
    }
    const auto it = std::find(m_displayed.begin(), m_displayed.end(), record);
    removeDisplayedRow(static_cast<int>(it - m_displayed.begin()));
}

void CRillenhofDoc::removeDisplayedRow(int row)
{
    if (row < 0 || row >= displayedCount())
        return;
    // Clearing the flag before the erase keeps flag and array in step.
    m_displayed[static_cast<size_t>(row)]->setInDisplayedRows(false);
    m_displayed.erase(m_displayed.begin() + row);
}

std::vector<int> CRillenhofDoc::takeMarkedRows()
{
    std::vector<int> rows;
    for (size_t i = 0; i < m_displayed.size(); ++i) {
        if (m_displayed[i]->isMarked()) {
            m_displayed[i]->setMarked(false);
            rows.push_back(static_cast<int>(i));
        }
    }
    return rows;
}

void CRillenhofDoc::eraseRecords(std::vector<CListData*> doomed)
{
    if (doomed.empty())
        return;
    notify(HINT_SHOW_RECORD); // no view may keep showing a record that goes now
    // Sorted once so that each membership test is a binary search. The displayed pointers are
    // dropped before m_records destroys their records.
    std::sort(doomed.begin(), doomed.end());
    const auto goes = [&doomed](const CListData* r) { return std::binary_search(doomed.begin(), doomed.end(), r); };
    std::erase_if(m_displayed, goes);
    std::erase_if(m_records, [&goes](const std::unique_ptr<CListData>& r) { return goes(r.get()); });
}

void CRillenhofDoc::clear()
{
    notify(HINT_CLEAR_LIST);
    for (CListData* r : m_displayed)
        r->setInDisplayedRows(false);
    m_displayed.clear();
    // The list learns of zero rows before the records it could still ask for are destroyed.
    setRowCount();
    m_records.clear();
    m_params.clear();
    m_fileStamp = {};
    m_modified = false;
}

// --- ordering and searching

void CRillenhofDoc::sort(const COMPAREPARAMETER& param)
{
    reorderFollowingSelection([&] {
        m_lastSort = param;
        notify(HINT_SORT); // the list shows the arrow of the first key
        sortRecords(m_displayed, param);
    });
}

void CRillenhofDoc::forgetSortOrder()
{
    // Rows appended after a sort stand outside its order: the arrow would claim otherwise.
    if (m_lastSort.m_nKeyCount <= 0)
        return;
    // Only an existing key order is reset and announced, so a burst of appended rows sends
    // HINT_SORT once.
    m_lastSort = COMPAREPARAMETER();
    notify(HINT_SORT);
}

void CRillenhofDoc::arrangeDisplayed(const std::vector<size_t>& order)
{
    // An order of the wrong size is ignored. For example, order {2, 0, 1} puts the old row 2
    // first, then rows 0 and 1.
    if (order.size() != m_displayed.size())
        return;
    reorderFollowingSelection([&] {
        m_lastSort = COMPAREPARAMETER();
        notify(HINT_SORT); // no key order: no arrow
        std::vector<CListData*> arranged;
        arranged.reserve(order.size());
        for (size_t from : order)
            arranged.push_back(m_displayed[from]);
        m_displayed = std::move(arranged);
    });
}

void CRillenhofDoc::reorderFollowingSelection(const std::function<void()>& reorder)
{
    // Mark the selected rows, reorder, select the marked.
    const std::vector<int> selected = selectedRows();
    // The focus counts only when its row is selected; otherwise it is lost after the reorder.
    const int focus = m_env.selection ? m_env.selection->focusedRow() : -1;
    CListData* focused = nullptr;
    for (int row : selected) {
        m_displayed[static_cast<size_t>(row)]->setMarked(true);
        if (row == focus)
            focused = m_displayed[static_cast<size_t>(row)];
    }
    reorder();
    // For example, take five rows with rows 0 and 3 selected and focus on 3, then reversed. The
    // marked records now sit at rows 1 and 4, and the focus goes to row 1.
    const std::vector<int> rows = takeMarkedRows();
    int focusRow = -1;
    if (focused)
        focusRow = static_cast<int>(std::find(m_displayed.begin(), m_displayed.end(), focused) - m_displayed.begin());
    if (m_env.selection)
        m_env.selection->setSelection(rows, focusRow);
    notify(HINT_REFRESH);
}

void CRillenhofDoc::recordsChanged()
{
    m_modified = true;
    notify(HINT_REFRESH);
}

void CRillenhofDoc::applyResultSort()
{
    // A column of -1 leaves the result in its order. Otherwise one key is used: 1 for ascending,
    // -1 for descending.
    if (m_criteria.sortColumn == -1)
        return;
    COMPAREPARAMETER param;
    param.addKey(m_criteria.sortColumn, m_criteria.sortAscending ? 1 : -1);
    sort(param);
}

std::optional<SearchCriteriaError> CRillenhofDoc::search(const SearchCriteria& criteria)
{
    // On an error, the old criteria, history and rows stay as they were.
    if (auto error = checkSearchCriteria(criteria))
        return error;
    m_criteria = criteria;
    m_history.add(criteria);
    runSearch();
    return std::nullopt;
}

void CRillenhofDoc::runSearch()
{
    progress().clearCancel();
    for (const auto& r : m_records)
        r->m_wFlags = static_cast<uint16_t>(r->m_wFlags & ~(LD_SICHTBAR | LD_MARKIERT));
    for (CListData* r : m_displayed) {
        r->setVisible(true);
        r->setInDisplayedRows(false);
    }
    // The selected records are marked before the old rows go, so those that match again come back
    // selected through HINT_APPLY_MARKS.
    for (int row : selectedRows())
        m_displayed[static_cast<size_t>(row)]->setMarked(true);

    m_displayed.clear();
    setRowCount();
    m_lastSort = COMPAREPARAMETER();
    notify(HINT_SORT); // a new result has no sort order yet: no arrow
    const RecordMatcher matcher(m_criteria);
    // Progress runs over all records, with text 312.
    progress().start(recordCount(), 312);
    // Passing the record count as hiddenFrom lets every record be tested.
    displayMatching(0, m_records.size(), m_records.size(), matcher);
    progress().end();
    // Marks of records that are not in the result must not come back with a later
    // "Alle Zeilen anzeigen".
    for (const auto& r : m_records)
        if (!r->inDisplayedRows())
            r->setMarked(false);
    setRowCount();
    refreshViews();
    applyResultSort();
}

void CRillenhofDoc::displayMatching(size_t from, size_t to, size_t hiddenFrom, const RecordMatcher& matcher)
{
    Ticker ticker;
    for (size_t i = from; i < to; ++i) {
        if (ticker.due()) {
            progress().position(static_cast<int>(i));
            if (progress().cancelRequested())
                break; // the records not yet tested stay hidden
        }
        CListData* r = m_records[i].get();
        if (i < hiddenFrom && matcher.matches(*r))
            setDisplayed(r, true);
    }
}

int CRillenhofDoc::showWantListMatches(std::string_view artist, std::string_view title)
{
    progress().clearCancel();
    // Unlike runSearch, no selection is carried over: the list's marks and every LD_MARKIERT bit
    // are cleared.
    clearSelection();
    for (const auto& r : m_records)
        r->m_wFlags = static_cast<uint16_t>(r->m_wFlags & ~(LD_SICHTBAR | LD_MARKIERT));
    for (CListData* r : m_displayed)
        r->setInDisplayedRows(false);
    m_displayed.clear();
    setRowCount();
    m_lastSort = COMPAREPARAMETER();
    notify(HINT_SORT); // no sort arrow
    progress().start(recordCount(), 312);
    Ticker ticker;
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (ticker.due()) {
            progress().position(static_cast<int>(i));
            if (progress().cancelRequested())
                break; // the records tested so far stay
        }
        CListData* r = m_records[i].get();
        if (matchesWantPrefixes(*r, artist, title))
            setDisplayed(r, true);
    }
    progress().end();
    setRowCount();
    refreshViews();
    return displayedCount();
}

// --- showing rows

void CRillenhofDoc::showOnlyMarkedRows()
{
    const std::vector<int> selected = selectedRows();
    // Without a selection, the rows stay as they are.
    if (selected.empty())
        return;
    progress().clearCancel();
    progress().start(displayedCount(), 335);
    std::vector<CListData*> kept;
    kept.reserve(selected.size());
    // The kept rows stay in ascending row order. Every other row loses its flag before the array
    // is replaced.
    for (int row : selected)
        kept.push_back(m_displayed[static_cast<size_t>(row)]);
    for (size_t i = 0; i < m_displayed.size(); ++i)
        if (!std::binary_search(selected.begin(), selected.end(), static_cast<int>(i)))
            m_displayed[i]->setInDisplayedRows(false);
    m_displayed = std::move(kept);
    progress().end();
    setRowCount();
    if (m_env.selection)
        m_env.selection->setRowMarks(MARK_ALL);
    notify(HINT_REFRESH);
}

void CRillenhofDoc::showAllRows()
{
    progress().clearCancel();
    progress().start(recordCount(), 312);
    // Records already shown are skipped; the others are appended after the current rows, in
    // project order.
    for (const auto& r : m_records)
        setDisplayed(r.get(), true);
    progress().end();
    setRowCount();
    refreshViews();
}

} // namespace rh
