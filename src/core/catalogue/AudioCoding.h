#pragma once
// How a record's audio is coded, as far as the record tells: lossless (WAV with PCM or float
// samples, FLAC, AIFF), variable bit rate (the VBR flag), or else a constant rate. Formats without a
// lossy/lossless mark in the record (WMA, M4A) count by their VBR flag alone.
#include <cstdint>

class CListData;

namespace rh {

enum class AudioCoding : uint8_t { Konstant, Vbr, Verlustfrei };

AudioCoding audioCodingOf(const CListData& record);

} // namespace rh
