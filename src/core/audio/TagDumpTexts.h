#pragma once
// The tag dump ("Alle MP3 Tags") beyond what id3lib reads itself: an ID3v2.4 tag (which id3lib
// cannot read) handed to it as an ID3v2.3 copy with the same frames, and the texts of the
// frames taken from our own reading of their bytes (id3lib swaps UTF-16 without byte order mark
// written little-endian, and reads no UTF-8 before ID3v2.4).
#include "core/audio/Id3RawTag.h"
#include "core/audio/TagDump.h"

#include <string>

namespace rh {

// The tag as ID3v2.3 bytes: each frame with its content (no ID3v2.4 frame flags, no data length
// indicator, no unsynchronisation), a frame whose content cannot be had as stored. Empty when
// no frame fits ID3v2.3.
std::string id3v23CopyOf(const RawTag& tag);

// Replaces the text fields of the dumped frames by our own reading of the frames of `tag`
// (matched by identifier, in order).
void takeOwnFrameTexts(const RawTag& tag, std::vector<TagDumpFrame>& frames);

} // namespace rh
