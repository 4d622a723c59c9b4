/*
 * Builds both scope button texts from the row counts and preselects marked rows when any are
 * selected, else all rows.
 */
#include "core/fileops/RowScope.h"

#include "core/base/StringTable.h"

namespace rh {

RowScopeChoice rowScopeChoice(int displayedRows, int selectedRows)
{
    RowScopeChoice choice;
    choice.allRowsText = tr(319, displayedRows);
    choice.markedRowsText = tr(320, selectedRows);
    choice.markedRowsEnabled = selectedRows > 0;
    choice.scope = selectedRows > 0 ? SCOPE_MARKED_ROWS : SCOPE_ALL_ROWS;
    return choice;
}

} // namespace rh
