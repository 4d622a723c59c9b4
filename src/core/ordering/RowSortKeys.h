#pragma once
// The keys of one sort, computed once per row: texts mapped to their byte order
// (rh::sortKeyNoCaseAZ) and kept back to back in one buffer, numbers and dates as they are.
// Comparing two rows' keys gives exactly compareRecords of the two records, without folding
// texts or splitting paths at every comparison. Large lists build their keys on several threads.
#include "core/base/DateTime.h"
#include "core/catalogue/ListData.h"
#include "core/ordering/ColumnSortRule.h"
#include "core/ordering/CompareParameter.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class RowSortKeys {
public:
    RowSortKeys(std::span<CListData* const> rows, const COMPAREPARAMETER& param);

    // compareRecords(*rows[a], *rows[b], param) for row indexes; adds one to `comparisons`
    // per key examined, as compareRecords counts.
    int compare(uint32_t a, uint32_t b, int64_t& comparisons) const { return compareFrom(0, a, b, comparisons); }
    // The same from key `first` on, for rows whose keys before it are equal.
    int compareFrom(size_t first, uint32_t a, uint32_t b, int64_t& comparisons) const
    {
        for (size_t k = first; k < m_keys.size(); ++k) {
            ++comparisons;
            const int d = m_keys[k].compare(a, b);
            if (d != 0)
                return d * m_keys[k].direction;
        }
        return 0;
    }

    // The first key's leading sixteen bytes as two numbers in the key's ascending order: rows
    // whose prefixes differ compare as their prefixes do (times the first key's direction).
    // Equal prefixes say nothing unless both are `whole`: then the first keys are equal.
    // All zero for every row when the first key has no such part.
    struct Prefix {
        uint64_t high = 0;
        uint64_t low = 0;
        bool whole = false;
    };
    Prefix prefix(uint32_t row) const;
    int firstDirection() const { return m_keys.empty() ? 0 : m_keys.front().direction; }

private:
    struct Key {
        SortKind kind = SortKind::None;
        int direction = 0;
        std::string texts;          // every row's text key back to back
        std::vector<size_t> starts; // row i is texts[starts[i], starts[i + 1])
        std::vector<int32_t> numbers;
        std::vector<DateTime> dates;

        std::string_view text(uint32_t row) const
        {
            return std::string_view(texts).substr(starts[row], starts[row + 1] - starts[row]);
        }
        int compare(uint32_t a, uint32_t b) const
        {
            switch (kind) {
            case SortKind::Text: {
                const int c = text(a).compare(text(b));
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
