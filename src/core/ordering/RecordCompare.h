#pragma once
// How two records compare by a column, and by the keys of a COMPAREPARAMETER. Every part of
// the program that orders records by a column uses these rules.
#include "core/catalogue/ListData.h"
#include "core/ordering/CompareParameter.h"

#include <cstdint>

namespace rh {

// <0 when a comes first in ascending order, 0 when equal, >0 otherwise. Only the low 16 bits
// of the column id count (unsigned); ids without a rule (above 28) compare equal.
// Dates: a date that is not valid comes before every valid one and equals every other
// invalid one, so that the order stays consistent.
int compareByColumn(const CListData& a, const CListData& b, int column);

// The first key that tells the records apart decides, signed by its direction; 0 when none
// does. Counts one comparison per key examined (sortLoopCount).
int compareRecords(const CListData& a, const CListData& b, const COMPAREPARAMETER& param);

// The process-wide comparison counter shown by the trace after a sort.
int64_t sortLoopCount();
void resetSortLoopCount();
// For sorts that count their comparisons themselves and add them once at the end.
void addSortLoops(int64_t count);

} // namespace rh
