#pragma once
// FLAC, Ogg Vorbis, Opus and AIFF files, read with TagLib in the reader workers: technical
// data, the tag texts by the table of CommentKeys.h (AIFF: its ID3 chunk as an MP3's tag),
// every comment, the pictures and the lyrics.
#include "core/audio/TagView.h"
#include "core/audio/VorbisCommentFields.h"

#include <optional>
#include <string>
#include <string_view>

namespace rh {

enum class FormatKind { Flac, OggVorbis, Opus, Aiff };

// The kind a path's extension names (".flac", ".ogg"/".oga", ".opus", ".aif"/".aiff", case
// ignored), or nothing.
std::optional<FormatKind> formatKindOf(std::string_view path);

struct FormatFile {
    AudioFields fields;                   // technical data and tag texts
    VorbisComments comments;              // every comment (AIFF: every ID3 frame as id and text)
    std::vector<EmbeddedPicture> pictures; // in file order
    std::vector<std::string> lyrics;
};

// False when the file cannot be opened or is not of its kind.
bool readFormatFile(const std::string& path, FormatFile& out, bool withPictureData);

} // namespace rh
