#pragma once
// The key list of "Wahlfreies Sortieren": the shown columns, the stored keys moved to the
// top, moving entries with "Auf"/"Ab", and the stored text of the chosen keys.
#include "core/catalogue/ColumnLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace rh {

inline constexpr size_t kRandomSortKeys = 3; // only the first three entries are keys

// Moves the entries of the columns in `stored` ("3;1;") to positions 0, 1, 2 in that order;
// unknown or non-numeric elements are skipped.
void placeStoredKeys(std::vector<ColumnChoice>& entries, std::string_view stored);

// The column ids of the first three entries (fewer when the list is shorter).
std::vector<int> randomSortKeys(const std::vector<ColumnChoice>& entries);
// "1;2;3;" for keys 1, 2, 3.
std::string randomSortNrText(const std::vector<int>& keys);

// Moves entry `index` one place up (the first goes last) or down (the last goes first);
// returns its new index.
size_t moveEntryUp(std::vector<ColumnChoice>& entries, size_t index);
size_t moveEntryDown(std::vector<ColumnChoice>& entries, size_t index);

} // namespace rh
