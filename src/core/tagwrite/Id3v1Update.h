#pragma once
// An existing ID3v1 tag brought up to date with a write: players that read only ID3v1 must not
// keep showing the old texts.
#include "core/tagwrite/TagWriteRequest.h"

#include <functional>
#include <string>
#include <string_view>

namespace rh {

// The 128 bytes of `old` (an ID3v1 tag) with the request's title, artist, album, year,
// comment, track and genre, as far as ID3v1 can hold them (Windows-1252, cut to its field
// sizes; a genre not in the ID3v1 list becomes 255, none). Equal to `old` when the request
// holds none of these.
std::string updatedId3v1(std::string_view old, const TagWriteRequest& request);

// The request without the fields whose value came from the file's ID3v1 tag `v1` (the reader
// takes those where the ID3v2 tag has no frame): an unchanged row adds no ID3v2 frame for them.
// `hasFrame` tells whether the ID3v2 tag has a frame with that identifier.
TagWriteRequest withoutId3v1Values(const TagWriteRequest& request, std::string_view v1,
                                   const std::function<bool(std::string_view id)>& hasFrame);

} // namespace rh
