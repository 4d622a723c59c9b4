#pragma once
// Writing tags, pictures and lyrics into an Ogg Vorbis or Opus file with our own code, through
// the safe replacement of SafeReplace.h. The comment packet is edited by the rules of
// CommentEdit.h (pictures are METADATA_BLOCK_PICTURE comments); the identification page stays
// byte for byte, the comment packet (with the Vorbis setup packet after it) is paginated
// anew, and the audio pages follow unchanged but for their sequence numbers, renumbered when
// the header took more or fewer pages, and their CRCs. The written file is read again: every
// page's CRC must hold, and its audio pages must be the old ones apart from those numbers.
#include "core/tagwrite/SafeReplace.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>

namespace rh {

TagWriteOutcome writeOggTags(const std::string& nativePath, const TagWriteRequest& request);

} // namespace rh
