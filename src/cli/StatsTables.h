#pragma once
// The figures of `stats` as text: an overview, then one aligned table per subject (name,
// rows, share of all rows, playing time), the gaps last.
#include "core/statistics/CollectionStats.h"

#include <string>

namespace rhcli {

std::string statsTables(const rh::CollectionStats& stats);

} // namespace rhcli
