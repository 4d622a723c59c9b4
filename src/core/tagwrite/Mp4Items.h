#pragma once
// The rules of a tag write applied to the items of an MP4 "ilst" atom, with the atom names of
// CommentKeys.h. Items the request does not change stay byte for byte and in their place; a
// changed field takes the place of its first old item. A field whose value the file already
// shows is left alone.
//
// - Texts are one UTF-8 "data" atom; the genre also replaces "gnre", the track number ("trkn")
//   keeps the old total.
// - The own fields go into the program's freeform item, merged with what it holds.
// - A new picture replaces the first picture of "covr" (the cover) and keeps the others.
// - "Bereinigen" removes every item outside the fields written here and "covr".
#include "core/tagwrite/TagWriteRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct Mp4Item {
    std::string name; // the atom type, for a freeform item "----:mean:name"
    std::string raw;  // the whole atom as stored
};

// The items of an ilst payload, or false when they cannot be walked.
bool readMp4Items(std::string_view ilstPayload, std::vector<Mp4Item>& out);

// True when the items changed.
bool applyToMp4Items(std::vector<Mp4Item>& items, const TagWriteRequest& request);

} // namespace rh
