/*
 * Stateless helpers shared by the hub, the engine owners and the system engine.
 */
#include "player/PlayerRules.h"

#include "core/base/TextHelpers.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"

#include <algorithm>
#include <cmath>

namespace rh {

int volumeHundredthsDb(int volume)
{
    if (volume <= 0)
        return -10000;
    // Example: 50 gives log10(50) ≈ 1.699, minus 2 is −0.301, times 5000 is −1505 after
    // truncation.
    return static_cast<int>(5000.0 * (std::log10(static_cast<double>(volume)) - 2.0));
}

double volumeGain(int volume)
{
    if (volume <= 0)
        return 0.0;
    // Hundredths of a decibel divided by 2000 give the exponent: 50 → 10^(−0.7525) ≈ 0.177.
    return std::pow(10.0, volumeHundredthsDb(volume) / 2000.0);
}

std::string playTimeText(int64_t milliseconds)
{
    // Negative times show as zero; the integer division drops the milliseconds.
    return timeText(static_cast<int>(std::max<int64_t>(0, milliseconds) / 1000));
}

std::string playerErrorText(EngineKind kind, const std::string& detail)
{
    if (kind == EngineKind::Vlc)
        return std::string(loadString(466));
    std::string text = "Fehler in " + engineDisplayName(kind);
    if (!detail.empty())
        text += ":\n" + detail;
    return text;
}

EngineKind effectiveEngine(int paramPlay, bool vlcBound)
{
    return paramPlay == 1 && vlcBound ? EngineKind::Vlc : EngineKind::System;
}

EngineKind engineForFile(EngineKind effective, const std::string& path, bool vlcBound)
{
    // Only a system choice is redirected; when VLC is the choice it already plays MIDI.
    if (effective == EngineKind::System && vlcBound && CListData::dateitypOf(path) == DATEITYP_MIDI)
        return EngineKind::Vlc;
    return effective;
}

} // namespace rh
