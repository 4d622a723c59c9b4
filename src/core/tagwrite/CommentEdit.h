#pragma once
// The rules of a tag write applied to the Vorbis comments of a FLAC, Ogg Vorbis or Opus file,
// with the names of CommentKeys.h. Entries the request does not change stay byte for byte and
// in their place; a changed field takes the place of its first old entry. A field whose value
// the file already shows (as this program reads it) is left alone.
//
// - Texts: every entry under the field's written name is replaced by one (none for an empty
//   text); the year also replaces YEAR, lyrics also UNSYNCEDLYRICS.
// - The track number keeps an old "/total".
// - The own fields go into the program's own comment, merged with what it holds.
// - Pictures (only where the file keeps them in comments, Ogg): a new picture becomes the front
//   cover, taking the place of the first front cover; the other pictures stay.
// - "Bereinigen" removes every entry outside the fields written here and the pictures.
#include "core/tagwrite/TagWriteRequest.h"

#include <string>
#include <vector>

namespace rh {

// True when the entries changed.
bool applyToComments(std::vector<std::string>& entries, const TagWriteRequest& request, bool picturesInComments);

// The position at which a new front cover goes among pictures of these types (nothing for a
// picture that cannot be read): the first front cover's, which it replaces, or -1 for "after them".
int frontCoverSlot(const std::vector<int>& types);

} // namespace rh
