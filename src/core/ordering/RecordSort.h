#pragma once
// Sorting rows (record pointers) by a COMPAREPARAMETER. The sort is stable: rows with equal
// keys keep their order, however long the list. Only pointers move.
#include "core/catalogue/ListData.h"
#include "core/ordering/CompareParameter.h"

#include <vector>

namespace rh {

// Resets the comparison counter, sorts and sends "CQuickSort: %d Sortloops" to the trace.
void sortRecords(std::vector<CListData*>& rows, const COMPAREPARAMETER& param);

} // namespace rh
