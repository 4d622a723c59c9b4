#pragma once
// "Sortiernummernverwaltung": ascending sort numbers (column 18) for rows in their order.
#include "core/catalogue/ListData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace rh {

// Why a run of numbers is refused before anything changes: a number would leave the range
// of the field, or be -1, which means "no number".
std::optional<std::string> checkNumbering(size_t count, int64_t first, int64_t step);

// Gives the rows first, first + step, ... in order (check first).
void numberRows(std::span<CListData* const> rows, int32_t first, int32_t step);

} // namespace rh
