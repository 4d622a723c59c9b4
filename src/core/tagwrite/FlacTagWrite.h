#pragma once
// Writing tags, pictures and lyrics into a FLAC file with our own code, through the safe
// replacement of SafeReplace.h. The VORBIS_COMMENT block is edited by the rules of
// CommentEdit.h, pictures are PICTURE blocks (a new one is the front cover); every other block
// stays byte for byte, STREAMINFO (and its MD5 of the audio) included. Padding absorbs the
// change where it can, so the frames stay where they were. The written file is read again:
// its audio frames must be the old ones byte for byte and its blocks those intended.
#include "core/tagwrite/SafeReplace.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>

namespace rh {

TagWriteOutcome writeFlacTags(const std::string& nativePath, const TagWriteRequest& request);

} // namespace rh
