#pragma once
// What the record form, the lyrics window and the tag dump window ask about one MP3 file: the tag summary (frame
// count, MCDI and UFID frames, lyrics, pictures) and the lyrics text. The reads run in the
// reader workers (ReaderPool), so a broken file cannot take the program down.
#include "core/audio/TagDump.h"
#include "core/audio/Util_MP3.h"

#include <optional>
#include <string>

namespace rh {

// Nothing when the file could not be read (missing, no tag library access, worker failed).
std::optional<TagSummary> readTagSummary(const std::string& nativePath);

// The text of the first lyrics frame (empty when the file has none); nothing when the
// worker could not answer.
std::optional<std::string> readLyricsText(const std::string& nativePath);

// Every frame and field of the file's tag (see TagDump); nothing when the worker could not answer.
std::optional<TagDump> readTagDump(const std::string& nativePath);

} // namespace rh
