#pragma once
// The keys of one sort, computed once per row: texts mapped to their byte order
// (rh::sortKeyNoCaseAZ), numbers and dates as they are. Comparing two rows' keys gives
// exactly compareRecords of the two records, without folding texts or splitting paths at
// every comparison.
#include "core/base/DateTime.h"
#include "core/catalogue/ListData.h"
#include "core/ordering/ColumnSortRule.h"
#include "core/ordering/CompareParameter.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rh {

class RowSortKeys {
public:
    RowSortKeys(std::span<CListData* const> rows, const COMPAREPARAMETER& param);

    // compareRecords(*rows[a], *rows[b], param) for row indexes; adds one to `comparisons`
    // per key examined, as compareRecords counts.
    int compare(uint32_t a, uint32_t b, int64_t& comparisons) const
    {
        for (const Key& key : m_keys) {
            ++comparisons;
            const int d = key.compare(a, b);
            if (d != 0)
                return d * key.direction;
        }
        return 0;
    }

private:
    struct Key {
        SortKind kind = SortKind::None;
        int direction = 0;
        std::vector<std::string> texts;
        std::vector<int32_t> numbers;
        std::vector<DateTime> dates;

        int compare(uint32_t a, uint32_t b) const
        {
            switch (kind) {
            case SortKind::Text: {
                const int c = texts[a].compare(texts[b]);
                return (c > 0) - (c < 0);
            }
            case SortKind::Number: return (numbers[a] > numbers[b]) - (numbers[a] < numbers[b]);
            case SortKind::Date: return compareSortDates(dates[a], dates[b]);
            case SortKind::None: break;
            }
            return 0;
        }
    };

    std::vector<Key> m_keys; // from the parameter's current key on
};

} // namespace rh
