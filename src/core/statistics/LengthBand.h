#pragma once
// The length bands of the statistics, by playing time in whole seconds.
#include <cstdint>
#include <string_view>

namespace rh {

enum class LengthBand : uint8_t { Unter1, Bis3, Bis5, Bis10, Bis20, Ueber20, OhneAngabe };
inline constexpr int kLengthBandCount = 7;

// Under 1 minute, 1 to under 3, 3 to under 5, 5 to under 10, 10 to under 20, 20 and more;
// a negative length (-1: unknown) has no band.
LengthBand lengthBandOf(int32_t seconds);
std::string_view lengthBandLabel(LengthBand band);

} // namespace rh
