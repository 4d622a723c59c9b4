#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace rh {

// Numbers the distinct texts of a column: the first text met gets 1, the next new one 2, and
// so on. `texts` are the column's display texts of the displayed rows in row order.
std::unordered_map<std::string, int> distinctValues(const std::vector<std::string>& texts);

} // namespace rh
