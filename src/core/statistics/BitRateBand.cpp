/*
 * Sorts a record into a statistics band, names each band and gives the rate range of a
 * constant-rate band for building a search.
 */
#include "core/statistics/BitRateBand.h"

#include "core/catalogue/AudioCoding.h"
#include "core/catalogue/ListData.h"

namespace rh {

BitRateBand bitRateBandOf(const CListData& record)
{
    // The coding decides first, so a VBR or lossless file never lands in a rate band, whatever its
    // rate.
    switch (audioCodingOf(record)) {
    case AudioCoding::Verlustfrei: return BitRateBand::Verlustfrei;
    case AudioCoding::Vbr: return BitRateBand::Vbr;
    case AudioCoding::Konstant: break;
    }
    const int rate = record.m_nBitRate;
    if (rate <= 0)
        return BitRateBand::OhneAngabe;
    // Bounds are inclusive: 128 is Bis128 and 129 is Bis192.
    if (rate <= 128)
        return BitRateBand::Bis128;
    if (rate <= 192)
        return BitRateBand::Bis192;
    if (rate <= 256)
        return BitRateBand::Bis256;
    return BitRateBand::Ueber256;
}

std::string_view bitRateBandLabel(BitRateBand band)
{
    switch (band) {
    case BitRateBand::Bis128: return "≤ 128 kbit/s";
    case BitRateBand::Bis192: return "129–192 kbit/s";
    case BitRateBand::Bis256: return "193–256 kbit/s";
    case BitRateBand::Ueber256: return "> 256 kbit/s";
    case BitRateBand::Vbr: return "VBR";
    case BitRateBand::Verlustfrei: return "verlustfrei";
    case BitRateBand::OhneAngabe: break;
    }
    return "ohne Angabe";
}

BitRateRange bitRateRangeOf(BitRateBand band)
{
    switch (band) {
    case BitRateBand::Bis128: return {1, 128};
    case BitRateBand::Bis192: return {129, 192};
    case BitRateBand::Bis256: return {193, 256};
    // -1 leaves an end open: Ueber256 has no upper limit and OhneAngabe no lower one, while VBR
    // and lossless get {-1, -1}.
    case BitRateBand::Ueber256: return {257, -1};
    case BitRateBand::OhneAngabe: return {-1, 0};
    default: return {};
    }
}

} // namespace rh
