#include "core/ordering/RecordCompare.h"

#include "core/base/Text.h"
#include "core/ordering/ColumnSortRule.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace rh {
namespace {

// Relaxed: the sort runs on one thread; the counter is only read after it returns.
std::atomic<int64_t> g_sortLoops {0};

int sign(int64_t v) { return (v > 0) - (v < 0); }

} // namespace

int compareByColumn(const CListData& a, const CListData& b, int column)
{
    const ColumnSortRule& rule = columnSortRule(column);
    switch (rule.kind) {
    case SortKind::Text: {
        std::string scratchA, scratchB;
        return compareNoCaseAZ(rule.text(a, scratchA), rule.text(b, scratchB));
    }
    case SortKind::Number: {
        const int32_t x = rule.number(a), y = rule.number(b);
        return (x > y) - (x < y);
    }
    case SortKind::Date: return compareSortDates(rule.date(a), rule.date(b));
    case SortKind::None: break;
    }
    return 0;
}

int compareRecords(const CListData& a, const CListData& b, const COMPAREPARAMETER& param)
{
    // With no keys every pair is equal (the parameter's zeroed direction says so too).
    const int count = std::min<int>(param.m_nKeyCount, COMPAREPARAMETER::kMaxKeys);
    for (int k = std::max<int>(param.m_nCurrentKey, 0); k < count; ++k) {
        g_sortLoops.fetch_add(1, std::memory_order_relaxed);
        const int d = compareByColumn(a, b, param.m_nKeyColumn[k]);
        if (d != 0)
            return sign(d) * param.directionSign(k);
    }
    return 0;
}

int64_t sortLoopCount() { return g_sortLoops.load(std::memory_order_relaxed); }
void addSortLoops(int64_t count) { g_sortLoops.fetch_add(count, std::memory_order_relaxed); }
void resetSortLoopCount() { g_sortLoops.store(0, std::memory_order_relaxed); }

} // namespace rh
