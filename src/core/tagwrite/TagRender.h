#pragma once
// The worker's half of a tag write: reads the file, applies the request to its tag and renders
// the new ID3v2 tag (and the new ID3v1 tag where the file has one). It never opens the file for
// writing; the program puts the tag in front of the audio itself (see Mp3TagReplace.h).
//
// The old tag is walked by our own code and every frame the request does not change is carried
// over byte for byte; the rendered tag is walked again and compared frame by frame with the old
// one. Whatever cannot be carried over unaltered is refused, and the file stays as it was.
#include "core/tagwrite/Mp3Layout.h"
#include "core/tagwrite/TagWriteRequest.h"

#include <string>

namespace rh {

enum class RenderStatus : uint8_t {
    Ok = 0,
    Unreadable = 1, // no regular file, or it cannot be read
    NotMpeg = 2,    // no MPEG audio behind the tag (a WAV named .mp3, an empty file)
    BadTag = 3,     // the old tag cannot be walked
    WouldLoseFrames = 4, // a frame the request leaves alone would not come back byte for byte
    UnknownVersion = 5,  // a tag of a version other than ID3v2.2, 2.3, 2.4
    NoV23Counterpart = 6, // an ID3v2.2 frame that ID3v2.3 cannot hold unaltered (`detail` names them)
};

struct TagRendering {
    RenderStatus status = RenderStatus::Unreadable;
    Mp3Layout layout;   // of the file as read
    std::string tag;    // the new ID3v2 tag; empty: the file keeps no ID3v2 tag
    std::string id3v1;  // the new ID3v1 tag (128 bytes) replacing the file's; empty: the old one stays
    std::string detail; // what a refusal is about (frame identifiers)
};

TagRendering renderTag(const std::string& nativePath, const TagWriteRequest& request);

// The layout of a file (to check a written file before it replaces the old one).
Mp3Layout readMp3Layout(const std::string& nativePath, bool& readable);

} // namespace rh
