/*
 * Keeps the ordered column list of random sorting, whose first kRandomSortKeys entries are the
 * sort keys. placeStoredKeys moves the stored columns to the front and randomSortKeys reads the
 * front entries. randomSortNrText writes the keys as semicolon-terminated text. moveEntryUp and
 * moveEntryDown reorder the list and wrap around at its ends.
 */
#include "core/editing/RandomSortKeys.h"


#include <algorithm>
#include <charconv>

namespace rh {

void placeStoredKeys(std::vector<ColumnChoice>& entries, std::string_view stored)
{
    size_t placed = 0;
    size_t start = 0;
    while (start < stored.size() && placed < kRandomSortKeys && placed < entries.size()) {
        // A missing final semicolon is allowed, because the last item then runs to the end of the
        // text.
        const size_t semicolon = std::min(stored.find(';', start), stored.size());
        const std::string_view item = stored.substr(start, semicolon - start);
        start = semicolon + 1;
        int column = -1;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), column);
        // Empty items, items with trailing characters such as "3x", and numbers too large for int
        // are skipped and take no key slot.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size())
            continue;
        // The search starts after the entries already placed, so a column stored twice is placed
        // once: "3;3;1;" puts 3 and then 1.
        const auto it = std::find_if(entries.begin() + static_cast<long>(placed), entries.end(),
                                     [column](const ColumnChoice& c) { return c.column == column; });
        if (it == entries.end())
            continue;
        // Moves the found entry to slot `placed` and shifts the entries in between down by one,
        // keeping their order.
        std::rotate(entries.begin() + static_cast<long>(placed), it, it + 1);
        ++placed;
    }
}

std::vector<int> randomSortKeys(const std::vector<ColumnChoice>& entries)
{
    std::vector<int> keys;
    for (size_t i = 0; i < entries.size() && i < kRandomSortKeys; ++i)
        keys.push_back(entries[i].column);
    return keys;
}

std::string randomSortNrText(const std::vector<int>& keys)
{
    std::string text;
    for (int key : keys)
        text += std::to_string(key) + ";";
    return text;
}

size_t moveEntryUp(std::vector<ColumnChoice>& entries, size_t index)
{
    if (entries.size() < 2 || index >= entries.size())
        return index;
    if (index == 0) {
        // [a,b,c] with a moved up becomes [b,c,a], so a lands at index 2.
        std::rotate(entries.begin(), entries.begin() + 1, entries.end());
        return entries.size() - 1;
    }
    std::swap(entries[index - 1], entries[index]);
    return index - 1;
}

size_t moveEntryDown(std::vector<ColumnChoice>& entries, size_t index)
{
    if (entries.size() < 2 || index >= entries.size())
        return index;
    if (index + 1 == entries.size()) {
        // [a,b,c] with c moved down becomes [c,a,b], so c lands at index 0.
        std::rotate(entries.begin(), entries.end() - 1, entries.end());
        return 0;
    }
    std::swap(entries[index], entries[index + 1]);
    return index + 1;
}

} // namespace rh
