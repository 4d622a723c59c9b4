#pragma once
// A list's column order kept as text in the settings ("%d," per visual position, the last
// comma dropped): entry i is the column shown at position i.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// The order, when the text names each of the columns 0 … columns-1 exactly once; nothing
// otherwise (a damaged or foreign value must not hide or repeat columns).
std::optional<std::vector<int>> parseColumnOrder(std::string_view text, int columns);
std::string columnOrderText(const std::vector<int>& order);

} // namespace rh
