#pragma once
// The bit-rate bands of the statistics: lossless and VBR first (whatever their rate), then
// rows without a rate, then the constant rates in four bands.
#include <cstdint>
#include <string_view>

class CListData;

namespace rh {

enum class BitRateBand : uint8_t { Bis128, Bis192, Bis256, Ueber256, Vbr, Verlustfrei, OhneAngabe };
inline constexpr int kBitRateBandCount = 7;

BitRateBand bitRateBandOf(const CListData& record);

// German label, e.g. "129–192 kbit/s".
std::string_view bitRateBandLabel(BitRateBand band);

// The rate range of a constant-rate band in kbit/s (-1 = open); "ohne Angabe" is every rate
// up to 0. Not meaningful for the VBR and lossless bands.
struct BitRateRange {
    int von = -1;
    int bis = -1;
};
BitRateRange bitRateRangeOf(BitRateBand band);

} // namespace rh
