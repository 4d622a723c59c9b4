#include "core/ordering/RecordSort.h"

#include "core/diag/Debug.h"
#include "core/ordering/RecordCompare.h"

#include <algorithm>

namespace rh {

void sortRecords(std::vector<CListData*>& rows, const COMPAREPARAMETER& param)
{
    resetSortLoopCount();
    if (param.m_nKeyCount > 0) {
        std::stable_sort(rows.begin(), rows.end(), [&param](const CListData* a, const CListData* b) {
            return compareRecords(*a, *b, param) < 0;
        });
    }
    RH_TRACE(4, "CQuickSort: %d Sortloops", static_cast<int>(sortLoopCount()));
}

} // namespace rh
