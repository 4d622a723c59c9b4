#pragma once
// Names of the registered wave format tags, as shown in the version column of WAV files.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rh {

struct WavCodec {
    uint16_t tag;
    std::string_view name;
};

// All 134 rows in table order.
std::span<const WavCodec> wavCodecTable();

// The name of a format tag ("PCM" for 1, "IMA_ADPCM" for 0x11); empty when the tag is unknown.
std::string wavCodecName(uint16_t formatTag);

} // namespace rh
