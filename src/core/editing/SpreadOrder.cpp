/*
 * Reorders rows so that equal key values are spread apart, and counts how many neighbours still
 * share a value. Each key column becomes per-row group numbers. Rows are stable-sorted by how
 * often their first key's group occurs and then taken in turn from the front and the back of that
 * list. Only the first key steers the order, while every key is counted for conflicts.
 */
#include "core/editing/SpreadOrder.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ColumnTable.h"

#include <algorithm>
#include <unordered_map>

namespace rh {
namespace {

// Per row the number of its value in the column: 1, 2, 3 ... in order of first appearance.
std::vector<int> groupNumbers(std::span<CListData* const> rows, int column)
{
    std::unordered_map<std::string, int> numbers;
    std::vector<int> groups;
    groups.reserve(rows.size());
    for (const CListData* record : rows) {
        // try_emplace keeps an existing entry, so a repeated value gets its first number. Values
        // are compared by their display text, exactly.
        const auto [it, added] = numbers.try_emplace(displayText(*record, column), static_cast<int>(numbers.size()) + 1);
        groups.push_back(it->second);
    }
    return groups;
}

} // namespace

SpreadResult spreadOrder(std::span<CListData* const> rows, const std::vector<int>& keyColumns)
{
    const size_t n = rows.size();
    std::vector<std::vector<int>> groups;
    for (int column : keyColumns)
        groups.push_back(groupNumbers(rows, column));

    std::vector<size_t> byFrequency(n);
    for (size_t i = 0; i < n; ++i)
        byFrequency[i] = i;
    // With two rows or fewer, or with no keys, the input order goes into the interleaving
    // unchanged.
    if (n > 2 && !groups.empty()) {
        const std::vector<int>& first = groups.front();
        // Group numbers run from 1 to at most n, so n + 1 counters cover them all.
        std::vector<size_t> count(n + 1, 0);
        for (int g : first)
            ++count[static_cast<size_t>(g)];
        std::stable_sort(byFrequency.begin(), byFrequency.end(), [&](size_t a, size_t b) {
            return count[static_cast<size_t>(first[a])] > count[static_cast<size_t>(first[b])];
        });
    }

    SpreadResult result;
    result.order.reserve(n);
    // For byFrequency [a,b,c,d,e] the order is a, e, b, d, c, so the most frequent rows sit
    // between the rarest ones.
    for (size_t front = 0, back = n; front < back;) {
        result.order.push_back(byFrequency[front++]);
        if (front < back)
            result.order.push_back(byFrequency[--back]);
    }
    for (const std::vector<int>& g : groups) {
        int conflicts = 0;
        // Each adjacent pair in the new order with the same group in this key counts as one
        // conflict.
        for (size_t p = 1; p < result.order.size(); ++p)
            conflicts += g[result.order[p - 1]] == g[result.order[p]];
        result.conflicts.push_back(conflicts);
    }
    return result;
}

std::string spreadReport(const std::vector<std::string>& keyTexts, const std::vector<int>& conflicts)
{
    std::string report;
    // One CRLF-terminated line per key; extra entries in either vector are ignored.
    for (size_t k = 0; k < conflicts.size() && k < keyTexts.size(); ++k)
        report += format(loadString(232), conflicts[k], keyTexts[k]) + "\r\n";
    return report;
}

} // namespace rh
