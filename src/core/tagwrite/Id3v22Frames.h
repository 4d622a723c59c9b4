#pragma once
// ID3v2.2 frames carried into an ID3v2.3 tag. A v2.2 frame is converted only where ID3v2.3 has
// a frame of the same meaning whose data holds the same bytes (text, URL, comment, counters …)
// or, for a picture, the same picture under a MIME type instead of the three-letter format.
#include "core/audio/Id3RawTag.h"

#include <optional>

namespace rh {

// The ID3v2.3 frame of a v2.2 frame, or nothing when there is no lossless one.
std::optional<RawFrame> v23FrameOf(const RawFrame& v22);

// The tag as ID3v2.3: every frame with a lossless counterpart is converted (keeping its
// origin); the others stay as they are, with their three-letter identifiers.
RawTag convertedToV23(const RawTag& v22);

} // namespace rh
