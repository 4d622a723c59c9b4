#pragma once
#include "core/audio/AudioFields.h"

class CShellInfo;

namespace rh {

// Puts what the TagLib reader delivered into the fields; undelivered values stay as they are.
// For the MP3 correction ("Umlautkorrektur") only title, artist, album and comment are taken.
void applyShellInfo(const CShellInfo& shell, AudioFields& fields, bool mp3Correction);

} // namespace rh
