#pragma once
// Writing tags, pictures and lyrics into an MP4 audio file (M4A) with our own code, through
// the safe replacement of SafeReplace.h. The items of moov/udta/meta/ilst are edited by the
// rules of Mp4Items.h (the atoms are made where the file has none); every other atom stays
// byte for byte. A "free" atom beside the ilst or after moov takes up the change where it can,
// so the audio keeps its place; else, when the audio lies behind moov, every chunk offset
// (stco, co64) is moved with it. The written file is read again: every mdat must be the old
// one byte for byte, and every chunk offset must point at the same audio bytes as before.
#include "core/tagwrite/SafeReplace.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>

namespace rh {

TagWriteOutcome writeMp4Tags(const std::string& nativePath, const TagWriteRequest& request);

} // namespace rh
