#pragma once
// A mixed collection for the scan benchmark: the same number of MP3, FLAC, Ogg Vorbis, Opus and
// M4A files, one folder per type, every file with the same three texts of comparable size. Each
// type's audio is one short stream made once by its encoder (lame, flac, oggenc, opusenc,
// ffmpeg) and copied; the texts are written with TagLib.
#include <string>
#include <vector>

namespace rhbench {

// The type folders ("mp3", "flac", "ogg", "opus", "m4a") below `folder`, with `perType` files in
// each; an existing folder is taken as it is.
std::vector<std::string> writeMixedCorpus(const std::string& folder, int perType);

} // namespace rhbench
