#pragma once
#include <string>

namespace rh {

// Row scopes of the bulk dialogs.
inline constexpr int SCOPE_ALL_ROWS = 0;
inline constexpr int SCOPE_MARKED_ROWS = 1;

// What a dialog shows in its two scope buttons.
struct RowScopeChoice {
    std::string allRowsText;     // "Alle angezeigten Zeilen  (Anzahl = %d)" with the row count
    std::string markedRowsText;  // "Alle markierten Zeilen  (Anzahl = %d)" with the selected count
    bool markedRowsEnabled = false;
    int scope = SCOPE_ALL_ROWS;  // marked rows when any are selected
};

RowScopeChoice rowScopeChoice(int displayedRows, int selectedRows);

} // namespace rh
