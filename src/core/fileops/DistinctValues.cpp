/*
 * Gives each distinct text the order of its first appearance, counted from 1.
 */
#include "core/fileops/DistinctValues.h"

namespace rh {

std::unordered_map<std::string, int> distinctValues(const std::vector<std::string>& texts)
{
    std::unordered_map<std::string, int> numbers;
    for (const std::string& text : texts)
        numbers.try_emplace(text, static_cast<int>(numbers.size()) + 1);
    return numbers;
}

} // namespace rh
