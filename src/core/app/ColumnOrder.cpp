/*
 * Reads and writes a list's column order kept as comma-separated column numbers. Parsing accepts
 * the text only when it is a permutation of 0 … columns-1, and writing joins an order back into
 * the comma form that parsing reads.
 */
#include "core/app/ColumnOrder.h"

#include <charconv>

namespace rh {

std::optional<std::vector<int>> parseColumnOrder(std::string_view text, int columns)
{
    std::vector<int> order;
    // With zero or negative `columns` the table is empty, but every value then fails `value >=
    // columns`, which is tested before `seen[value]` is read.
    std::vector<bool> seen(static_cast<size_t>(columns > 0 ? columns : 0), false);
    size_t pos = 0;
    // An empty text yields no items, so only `columns == 0` passes. An empty item, as in "0,,1" or
    // the trailing one of "0,1,", fails `from_chars` and rejects the whole text.
    while (pos <= text.size() && !text.empty()) {
        const size_t comma = text.find(',', pos);
        const std::string_view item = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        int value = -1;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (ec != std::errc() || end != item.data() + item.size() || value < 0 || value >= columns || seen[value])
            return std::nullopt;
        seen[value] = true;
        order.push_back(value);
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    // Catches orders that are valid but short: "2,0" with three columns is rejected here.
    if (static_cast<int>(order.size()) != columns)
        return std::nullopt;
    return order;
}

std::string columnOrderText(const std::vector<int>& order)
{
    std::string text;
    for (int column : order)
        text += std::to_string(column) + ",";
    // Drops the comma after the last number, so {2,0,1} gives "2,0,1" and an empty order gives "".
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace rh
