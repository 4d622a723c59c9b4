#pragma once
// The rules of a tag write, applied to the frames of an ID3v2.3 or ID3v2.4 tag as our own walker
// read them (Id3RawTag.h). Frames the request does not change stay byte for byte; the frames it
// changes are made anew by our own encoder. Runs in a reader worker.
#include "core/audio/Id3RawTag.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string_view>

namespace rh {

// The request without the fields whose value the file already holds (as this program reads
// it): a field ticked but not changed leaves its frame alone.
TagWriteRequest withoutUnchanged(const RawTag& tag, const TagWriteRequest& request);

// Applies the request, with the file's own fields merged into the private frame.
void applyTagWrite(RawTag& tag, const TagWriteRequest& request);

// True when the request may remove or replace frames with this identifier.
bool requestTouches(const TagWriteRequest& request, std::string_view id);

// True when the text can be written as ISO-8859-1 (and read back unchanged by readers that take
// 8-bit frames as Windows-1252: so no C1 control characters either).
bool fitsLatin1Frame(std::string_view utf8);

} // namespace rh
