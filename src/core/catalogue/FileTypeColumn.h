#pragma once
// The icon column of the list: which file-type picture a row shows and its tooltip, both
// from the extension of the stored path (letter case ignored).
#include <string>
#include <string_view>

namespace rh {

// 0 MP3, 1 WAV, 2 MIDI/MID, 3 WMA, 4 M4A, 5 FLAC, 6 OGG/OGA, 7 OPUS, 8 AIF/AIFF; -1 for any
// other extension (no picture).
int fileTypeImage(std::string_view path);
// "MP3", "WAV", "MIDI", "MID", "WMA", "M4A", "FLAC", "OGG", "OGA", "OPUS", "AIF", "AIFF", or empty.
std::string fileTypeTip(std::string_view path);

} // namespace rh
