#pragma once
// Audio files made at test time with the real tools (sox, lame, mutagen).
#include "support/TempDir.h"

#include <utility>
#include <string>
#include <vector>

namespace rhtest {

// A WAV file of `seconds` (sox: a sweep, 44.1 kHz 16-bit stereo unless other sox options are given).
std::string makeWav(const TempDir& dir, const std::string& name, double seconds,
                    const std::vector<std::string>& soxOptions = {});

// An MP3 file encoded by lame from a generated WAV, with the given lame options (e.g. {"-b","128"}).
std::string makeMp3(const TempDir& dir, const std::string& name, const std::vector<std::string>& lameOptions,
                    double seconds = 3.0);

// A MIDI file (format 0, one piano note held for `seconds`), written byte by byte.
std::string makeMidi(const TempDir& dir, const std::string& name, double seconds);

// A copy of an MP3 file's bytes behind a minimal ID3v2.3 tag holding only the title (Latin-1);
// cheap enough for thousands of files.
std::string mp3WithTitle(const TempDir& dir, const std::string& name, const std::string& mp3Bytes,
                         const std::string& title);

// Tags a file with mutagen (see tagfile.py for the frame syntax).
void tagWithMutagen(const std::string& path, int version, const std::vector<std::string>& frames);

// FLAC, Ogg Vorbis, Opus and AIFF files of a generated sweep (sox), encoded by the tools of
// their formats: FLAC at the given bits and rate with `padding` bytes of padding; AIFF by sox.
std::string makeFlac(const TempDir& dir, const std::string& name, double seconds, int bits, int rate, int padding = 4096);
std::string makeOgg(const TempDir& dir, const std::string& name, double seconds);
std::string makeOpus(const TempDir& dir, const std::string& name, double seconds);
std::string makeAiff(const TempDir& dir, const std::string& name, double seconds, int bits = 16, int channels = 2);

// Tags such a file with mutagen (see formatfields.py: Vorbis comments KEY=VALUE, AIFF ID3 frames,
// PICTURE=type|mime|description|bytes).
void tagFormatWithMutagen(const std::string& path, const std::vector<std::string>& items);
// What mutagen reads of such a file: "info.length" …, "c:KEY" comments, "p:…" pictures, in order.
std::vector<std::pair<std::string, std::string>> readFormatWithMutagen(const std::string& path);
// A distinct piece of audio: a German sentence spoken by espeak-ng over a plucked note of
// `noteHz` (sox), as a 44.1 kHz 16-bit stereo WAV.
std::string makeSpokenRecording(const TempDir& dir, const std::string& name, const std::string& sentence, int noteHz);

} // namespace rhtest
