#pragma once
// One tag write into one file, by the file's format (the lower-case extension): MP3 through
// the worker-rendered ID3v2 tag (Mp3TagReplace.h), FLAC, Ogg Vorbis, Opus and MP4 audio by our
// own editors of their containers. Every one goes through the replacement of SafeReplace.h.
#include "core/tagwrite/SafeReplace.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>
#include <string_view>

namespace rh {

class ReaderPool;

// True for the names whose files a tag write takes (.mp3, .flac, .ogg, .oga, .opus, .m4a;
// case ignored).
bool isTagWritableName(std::string_view path);

TagWriteOutcome writeTagsOfFile(const std::string& nativePath, const TagWriteRequest& request, ReaderPool& pool);

} // namespace rh
