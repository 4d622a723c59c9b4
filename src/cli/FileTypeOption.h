#pragma once
// The file types of "--typen mp3,wav,…" for the commands that read folders (scan, update).
#include "core/audio/AudioScan.h"

#include <string>

namespace rhcli {

// False for a name that is no file type; the list replaces every type of `types`.
bool parseFileTypes(const std::string& list, rh::FileTypeChoice& types);

} // namespace rhcli
