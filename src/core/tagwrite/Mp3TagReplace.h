#pragma once
// Writing a new tag into one MP3 file without ever endangering it.
//
// A reader worker renders the new ID3v2 tag (TagRender.h); this program never lets a tag
// library write the user's file. The new file is built beside the old one: the new tag, the
// exact audio bytes, and the tags at the end (ID3v1, APE, Lyrics3) unless the request strips
// them, an ID3v1 tag as the worker updated it. It is flushed to the disk, read again by a worker, and its audio part must have the
// old audio's checksum; only then does it take the old file's name by one rename, and the
// folder is flushed. Any failure before that leaves the old file byte for byte as it was and
// removes the temporary file. A file that already holds what the request asks for is not
// written at all. The replacement itself is the common one of SafeReplace.h.
//
// - A symbolic link stays a link; the file it points to is replaced.
// - Mode and, where allowed, owner and group are kept.
// - Hard links: the name written gets the new file; other names of the old file keep the old
//   content (as with every editor that saves by rename).
// - A file without write permission (for root too: no write bit at all) is refused.
#include "core/tagwrite/SafeReplace.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>

namespace rh {

class ReaderPool;

TagWriteOutcome writeMp3Tag(const std::string& nativePath, const TagWriteRequest& request, ReaderPool& pool);

} // namespace rh
