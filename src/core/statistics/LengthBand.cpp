/*
 * Sorts a length in whole seconds into a band and names the band. Each upper bound is exclusive.
 */
#include "core/statistics/LengthBand.h"

namespace rh {

LengthBand lengthBandOf(int32_t seconds)
{
    if (seconds < 0)
        return LengthBand::OhneAngabe;
    // 0 seconds is Unter1, exactly 60 is Bis3 and exactly 1200 is Ueber20.
    if (seconds < 60)
        return LengthBand::Unter1;
    if (seconds < 180)
        return LengthBand::Bis3;
    if (seconds < 300)
        return LengthBand::Bis5;
    if (seconds < 600)
        return LengthBand::Bis10;
    if (seconds < 1200)
        return LengthBand::Bis20;
    return LengthBand::Ueber20;
}

std::string_view lengthBandLabel(LengthBand band)
{
    switch (band) {
    case LengthBand::Unter1: return "unter 1 min";
    case LengthBand::Bis3: return "1–3 min";
    case LengthBand::Bis5: return "3–5 min";
    case LengthBand::Bis10: return "5–10 min";
    case LengthBand::Bis20: return "10–20 min";
    case LengthBand::Ueber20: return "ab 20 min";
    case LengthBand::OhneAngabe: break;
    }
    return "ohne Angabe";
}

} // namespace rh
