#pragma once
// The reader workers' requests about a FLAC, Ogg Vorbis, Opus or AIFF file: its record, tag
// summary, pictures, lyrics and the dump of every comment (for "rillenhof-cli tags").
#include "core/audio/ReaderProtocol.h"

namespace rh {

struct FormatFile;

ReaderAnswer executeFormatRequest(const ReaderRequest& r);

// The dump of every comment and picture of a read file: one frame per comment (its key as
// frame id, its value as the text field) and one "PICTURE" frame per picture.
TagDump formatTagDump(const std::string& path, const FormatFile& file);

} // namespace rh
