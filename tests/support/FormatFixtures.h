#pragma once
// FLAC, Ogg Vorbis, Opus and M4A files made at test time with the standard encoders (flac,
// oggenc, opusenc, ffmpeg), tagged, read and decoded through formattags.py (mutagen and the
// standard decoders), so that what the program writes is judged by independent tools.
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace rhtest {

enum class EncodedFormat { Flac16, Flac24, OggVorbis, Opus, M4aAac, M4aAacMoovFirst, M4aAlac };

// A file of one second in that format (FLAC with 1024 bytes of padding).
std::string encodedFile(const TempDir& dir, EncodedFormat format, const std::string& name);

// Sets comments/atoms with mutagen ("KEY=value"; see formattags.py, also PICTURES=n).
void tagEncodedFile(const std::string& path, const std::vector<std::string>& pairs);

// Every comment, picture and atom as mutagen reads it, one line each ("KEY\tvalue"), in file order.
std::vector<std::string> encodedTags(const std::string& path);

// The MD5 of the decoded audio (flac -d, oggdec, opusdec, ffmpeg).
std::string decodedAudio(const std::string& path);

} // namespace rhtest
