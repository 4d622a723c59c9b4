#pragma once
// An existing ID3v1 tag brought up to date with a write: players that read only ID3v1 must not
// keep showing the old texts.
#include "core/tagwrite/TagWriteRequest.h"

#include <string>
#include <string_view>

namespace rh {

// The 128 bytes of `old` (an ID3v1 tag) with the request's title, artist, album, year,
// comment, track and genre, as far as ID3v1 can hold them (Windows-1252, cut to its field
// sizes; a genre not in the ID3v1 list becomes 255, none). Equal to `old` when the request
// holds none of these.
std::string updatedId3v1(std::string_view old, const TagWriteRequest& request);

} // namespace rh
