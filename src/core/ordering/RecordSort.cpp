#include "core/ordering/RecordSort.h"

#include "core/diag/Debug.h"
#include "core/ordering/RecordCompare.h"
#include "core/ordering/RowSortKeys.h"

#include <algorithm>
#include <cstdint>
#include <thread>

namespace rh {
namespace {

// A row with the leading part of its first key, so that most comparisons need neither the
// row's keys nor a second memory access.
struct Item {
    uint64_t high;
    uint64_t low;
    uint32_t row;
    bool whole; // the prefix is the whole first key
};

// Below this many rows one thread sorts.
constexpr size_t kParallelRows = 100000;

class ItemOrder {
public:
    ItemOrder(const RowSortKeys& keys, int64_t& comparisons)
        : m_keys(keys), m_direction(keys.firstDirection()), m_comparisons(comparisons)
    {
    }
    bool operator()(const Item& a, const Item& b) const
    {
        if (a.high != b.high || a.low != b.low) {
            ++m_comparisons; // the first key told them apart
            const bool less = a.high != b.high ? a.high < b.high : a.low < b.low;
            return m_direction > 0 ? less : !less;
        }
        if (a.whole && b.whole) {
            ++m_comparisons; // equal first keys: on with the second
            return m_keys.compareFrom(1, a.row, b.row, m_comparisons) < 0;
        }
        return m_keys.compare(a.row, b.row, m_comparisons) < 0;
    }

private:
    const RowSortKeys& m_keys;
    int m_direction;
    int64_t& m_comparisons;
};

// A stable sort; a long list is sorted in two halves at once and merged.
int64_t stableSort(std::vector<Item>& items, const RowSortKeys& keys)
{
    int64_t comparisons = 0;
    if (items.size() < kParallelRows || std::thread::hardware_concurrency() < 2) {
        std::stable_sort(items.begin(), items.end(), ItemOrder(keys, comparisons));
        return comparisons;
    }
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
    int64_t upperComparisons = 0;
    {
        std::jthread upper([&] { std::stable_sort(middle, items.end(), ItemOrder(keys, upperComparisons)); });
        std::stable_sort(items.begin(), middle, ItemOrder(keys, comparisons));
    }
    std::inplace_merge(items.begin(), middle, items.end(), ItemOrder(keys, comparisons));
    return comparisons + upperComparisons;
}

} // namespace

void sortRecords(std::vector<CListData*>& rows, const COMPAREPARAMETER& param)
{
    resetSortLoopCount();
    if (param.m_nKeyCount > 0 && rows.size() > 1) {
        // Each row's keys once, then a stable sort of the rows by them.
        const RowSortKeys keys(rows, param);
        std::vector<Item> items(rows.size());
        for (uint32_t i = 0; i < items.size(); ++i) {
            const RowSortKeys::Prefix p = keys.prefix(i);
            items[i] = {p.high, p.low, i, p.whole};
        }
        addSortLoops(stableSort(items, keys));
        std::vector<CListData*> sorted;
        sorted.reserve(rows.size());
        for (const Item& item : items)
            sorted.push_back(rows[item.row]);
        rows.swap(sorted);
    }
    RH_TRACE(4, "CQuickSort: %d Sortloops", static_cast<int>(sortLoopCount()));
}

} // namespace rh
