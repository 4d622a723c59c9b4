#pragma once
// The small rules of playback: volume scales, the time text, which engine plays a file.
#include "player/PlayerEngine.h"

#include <cstdint>
#include <string>

namespace rh {

// The system engine's volume in hundredths of a decibel from the slider (0 to 100):
// 0 gives -10000, else 5000 × (log10(v) − 2) truncated toward zero (10 → -5000, 100 → 0).
int volumeHundredthsDb(int volume);
// The same as a linear gain for the audio output (0 to 1); (v/100)^2.5 up to the truncation.
double volumeGain(int volume);
// The VLC engine's volume (0 to 200): twice the slider.
inline int vlcVolume(int volume) { return 2 * volume; }

// "hh:mm:ss" with hours, else "mm:ss", of whole seconds (3,907,000 → "01:05:07").
std::string playTimeText(int64_t milliseconds);

// The engine in use: VLC exactly when the setting asks for it (1) and libVLC is bound.
EngineKind effectiveEngine(int paramPlay, bool vlcBound);
// The engine for one file: MIDI files, which the system engine cannot play, go to VLC
// when it is bound.
EngineKind engineForFile(EngineKind effective, const std::string& path, bool vlcBound);

// The text of an error box about a file the engine could not play.
std::string playerErrorText(EngineKind kind, const std::string& detail);

} // namespace rh
