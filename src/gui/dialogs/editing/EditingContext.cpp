/*
 * Turns the list's selected row numbers into records by looking each one up in the document's
 * displayed rows, and chooses between those marked records and every displayed record.
 */
#include "gui/dialogs/editing/EditingContext.h"

#include "core/document/RillenhofDoc.h"
#include "gui/listview/MyListView.h"

namespace rh {

std::vector<CListData*> EditingContext::markedRecords() const
{
    std::vector<CListData*> rows;
    for (int row : list.selectedRows())
        rows.push_back(doc.displayedAt(row));
    return rows;
}

std::vector<CListData*> EditingContext::rowsInScope(bool markedOnly) const
{
    return markedOnly ? markedRecords() : doc.displayedRows();
}

} // namespace rh
