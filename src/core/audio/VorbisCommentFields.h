#pragma once
// Vorbis comments (FLAC, Ogg Vorbis, Opus) into the record's fields, by the table of
// CommentKeys.h: the first value of the field's written key, else of its first fallback key
// present; the own comment into the eight own fields.
#include "core/audio/AudioFields.h"

#include <string>
#include <utility>
#include <vector>

namespace rh {

// Key and value of each comment, in file order (keys as the file spells them, values UTF-8).
using VorbisComments = std::vector<std::pair<std::string, std::string>>;

// Fills the tag texts and own fields of `fields` (the technical data stay); a field whose keys
// are all missing is left empty (numbers: -1).
void applyVorbisComments(const VorbisComments& comments, AudioFields& fields);

// The lyrics texts (LYRICS, else UNSYNCEDLYRICS), in file order.
std::vector<std::string> vorbisLyrics(const VorbisComments& comments);

} // namespace rh
