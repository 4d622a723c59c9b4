#pragma once
// Numbers of the statistics as the window and rillenhof-cli show them.
#include <cstdint>
#include <string>

namespace rh {

// Hours:minutes:seconds, the hours as many as it takes ("1234:05:09", "0:00:59").
std::string playingTimeText(int64_t seconds);

// The share of `part` in `whole` with one decimal and a comma ("12,5 %"); "-" for no whole.
std::string shareText(int64_t part, int64_t whole);

} // namespace rh
