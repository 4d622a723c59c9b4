#pragma once
// The five key rows of the dialog "Sortieren": read from and written to Sort/SortNr1 and
// Sort/SortRichtung1, the rule that a blank key (" ") disables and blanks every key after it,
// and the COMPAREPARAMETER the rows describe.
#include "core/ordering/CompareParameter.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class Profile;
struct ColumnChoice;

// One key row: its column (-1 is the blank entry, no key), "Aufsteigend", and whether the
// row can be changed.
struct SortKeyRow {
    int column = -1;
    bool ascending = true;
    bool enabled = true;
    bool operator==(const SortKeyRow&) const = default;
};
using SortKeyRows = std::array<SortKeyRow, COMPAREPARAMETER::kMaxKeys>;

// The rows the stored texts give: key i takes the i-th ";"-separated number of `nr` when the
// dialog offers that column (else the blank), and of `richtung` for its box (0 unticked, any
// other number ticked; ticked when missing). An empty or non-numeric element counts as missing.
// The enabling rule is applied.
SortKeyRows sortKeysFromTexts(std::string_view nr, std::string_view richtung, const std::vector<ColumnChoice>& offered);
SortKeyRows readSortKeys(const Profile& settings, const std::vector<ColumnChoice>& offered);

// Keys 2 to 5: disabled and blank after a blank key, enabled after a chosen one.
void applyEnablingChain(SortKeyRows& rows);

// The keys from key 1 on, up to the first disabled or blank row; the current key is 0.
COMPAREPARAMETER compareParameterOf(const SortKeyRows& rows);

// The texts of SortNr1 and SortRichtung1 for a parameter: title ascending and year
// descending give "1;6" and "1;0"; no keys give two empty texts.
std::string sortNrText(const COMPAREPARAMETER& param);
std::string sortRichtungText(const COMPAREPARAMETER& param);
void writeSortKeys(Profile& settings, const COMPAREPARAMETER& param);

} // namespace rh
