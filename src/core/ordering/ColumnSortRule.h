#pragma once
// What a column sorts by: a text (compared with rh::compareNoCaseAZ), a number or a date.
// The one table behind the record comparison and the keys a sort computes per row.
#include "core/base/DateTime.h"
#include "core/catalogue/ListData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

enum class SortKind { None, Text, Number, Date };

struct ColumnSortRule {
    SortKind kind = SortKind::None;
    // The text the column sorts by: a view of the record's field, or of `scratch` when the
    // text is derived (file name, folder).
    std::string_view (*text)(const CListData& record, std::string& scratch) = nullptr;
    int32_t (*number)(const CListData& record) = nullptr;
    const DateTime& (*date)(const CListData& record) = nullptr;
};

// The rule of a column; only the low 16 bits of the id count (unsigned). Ids without a rule
// (above 28) get SortKind::None: every pair compares equal.
const ColumnSortRule& columnSortRule(int column);

// Not valid (invalid or null) before valid; not-valid dates equal among themselves. A rule
// where such a date is "smaller" from either side is no order and breaks any sort.
int compareSortDates(const DateTime& a, const DateTime& b);

} // namespace rh
