/*
 * Reads a comma-separated list of file-type names into the type choice.
 */
#include "cli/FileTypeOption.h"

#include "core/base/Text.h"

namespace rhcli {

bool parseFileTypes(const std::string& list, rh::FileTypeChoice& t)
{
    // Clears all types first, so only the listed ones remain; an empty list accepts and leaves all
    // off.
    t = {false, false, false, false, false, false, false, false, false};
    size_t start = 0;
    // The <= lets the empty piece after a trailing comma be read; empty pieces, as in "mp3,,wav",
    // are skipped without error.
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        // Compared in upper case, so "Mp3" and "mid" match too.
        const std::string item = rh::toUpperCodePage(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (item == "WAV") t.wav = true;
        else if (item == "MP3") t.mp3 = true;
        else if (item == "MIDI" || item == "MID") t.midi = true;
        else if (item == "WMA") t.wma = true;
        else if (item == "M4A") t.m4a = true;
        else if (item == "FLAC") t.flac = true;
        else if (item == "OGG" || item == "OGA") t.ogg = true;
        else if (item == "OPUS") t.opus = true;
        else if (item == "AIFF" || item == "AIF") t.aiff = true;
        else if (!item.empty()) return false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

} // namespace rhcli
