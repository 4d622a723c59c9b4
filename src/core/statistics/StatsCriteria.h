#pragma once
// The search that shows exactly the rows of one bucket of the statistics: the criteria the
// search dialog would be given (year range, genre, file types, bit-rate range and coding,
// an empty field), restricted to the displayed rows the figures were made of.
#include "core/search/SearchCriteria.h"
#include "core/statistics/CollectionStats.h"

#include <optional>

namespace rh {

// Nothing for buckets no criterion can single out: "andere", the length bands, years past
// 9999 (the year field takes four digits), artists whose name holds ";" or "+".
std::optional<SearchCriteria> criteriaForBucket(const StatsBucket& bucket);

} // namespace rh
