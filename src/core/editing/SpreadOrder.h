#pragma once
// "Wahlfreies Sortieren": an order of the rows that spreads rows sharing a value of up to
// three columns over the list, and how many neighbours still share one.
#include "core/catalogue/ListData.h"

#include <span>
#include <string>
#include <vector>

namespace rh {

struct SpreadResult {
    std::vector<size_t> order;  // the row index that goes to each new position
    std::vector<int> conflicts; // per key: neighbouring pairs in the new order with the same value
};

// Rows are grouped per key by their column's display text. With more than two rows the
// most frequent values of the first key come first (a stable sort: equally frequent values
// keep their list order); then the rows are taken alternately from the front and the back.
SpreadResult spreadOrder(std::span<CListData* const> rows, const std::vector<int>& keyColumns);

// "%d Konflikt(e) in Spalte '%s'" per key with the key's list text, each line ended by "\r\n".
std::string spreadReport(const std::vector<std::string>& keyTexts, const std::vector<int>& conflicts);

} // namespace rh
