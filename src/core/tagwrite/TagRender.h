#pragma once
// The worker's half of a tag write: reads the file, applies the request to its tag and renders
// the new ID3v2 tag. It never opens the file for writing; the program puts the tag in front of
// the audio itself (see Mp3TagReplace.h).
#include "core/tagwrite/Mp3Layout.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>

namespace rh {

enum class RenderStatus : uint8_t {
    Ok = 0,
    Unreadable = 1, // no regular file, or it cannot be read
    NotMpeg = 2,    // no MPEG audio behind the tag (a WAV named .mp3, an empty file)
    BadTag = 3,     // the tag library cannot read the file's tag
    WouldLoseFrames = 4, // neither library would write every frame of the tag back
};

struct TagRendering {
    RenderStatus status = RenderStatus::Unreadable;
    Mp3Layout layout;  // of the file as read
    std::string tag;   // the new ID3v2 tag; empty: the file keeps no ID3v2 tag
};

TagRendering renderTag(const std::string& nativePath, const TagWriteRequest& request);

// The layout of a file (to check a written file before it replaces the old one).
Mp3Layout readMp3Layout(const std::string& nativePath, bool& readable);

} // namespace rh
