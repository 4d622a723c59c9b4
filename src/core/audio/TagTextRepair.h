#pragma once
// Texts the tag libraries miss or garble, taken from our own reading of the frame instead:
// id3lib reads a UTF-16 text without byte order mark big-endian, as the standard says, but old
// encoders (ffmpeg among them) wrote such texts little-endian ("Roger" → "刀漀最攀爀"); it reads
// no UTF-8 text in an ID3v2.2/2.3 tag (which many taggers write there); TagLib stops at a frame
// of size 0 and misses every frame after it. A write of an unchanged row must never put such a
// misreading back into the file.
#include "core/audio/AudioFields.h"
#include "core/audio/Id3RawTag.h"

namespace rh {

void repairMisreadTexts(const RawTag& tag, AudioFields& texts);

} // namespace rh
