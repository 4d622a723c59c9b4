#pragma once
// id3lib reads a UTF-16 text without byte order mark big-endian, as the standard says; old
// encoders (ffmpeg among them) wrote such texts little-endian, and id3lib's reading of them
// is garbage ("Roger" → "刀漀最攀爀"). Those texts are taken from our own reading of the frame.
#include "core/audio/AudioFields.h"
#include "core/audio/Id3RawTag.h"

namespace rh {

void repairUnmarkedUtf16(const RawTag& tag, AudioFields& texts);

} // namespace rh
