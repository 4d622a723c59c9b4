#include "core/ordering/RecordSort.h"

#include "core/diag/Debug.h"
#include "core/ordering/RecordCompare.h"
#include "core/ordering/RowSortKeys.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace rh {

void sortRecords(std::vector<CListData*>& rows, const COMPAREPARAMETER& param)
{
    resetSortLoopCount();
    if (param.m_nKeyCount > 0 && rows.size() > 1) {
        // Each row's keys once, then a stable sort of row indexes by them.
        const RowSortKeys keys(rows, param);
        std::vector<uint32_t> order(rows.size());
        std::iota(order.begin(), order.end(), 0u);
        int64_t comparisons = 0;
        std::stable_sort(order.begin(), order.end(), [&keys, &comparisons](uint32_t a, uint32_t b) {
            return keys.compare(a, b, comparisons) < 0;
        });
        addSortLoops(comparisons);
        std::vector<CListData*> sorted;
        sorted.reserve(rows.size());
        for (const uint32_t i : order)
            sorted.push_back(rows[i]);
        rows.swap(sorted);
    }
    RH_TRACE(4, "CQuickSort: %d Sortloops", static_cast<int>(sortLoopCount()));
}

} // namespace rh
