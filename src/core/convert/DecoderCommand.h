#pragma once
// The decoder piped in front of LAME for sources LAME cannot read itself: FLAC, Ogg Vorbis and
// Opus are decoded to WAV on standard output by the tools of the Debian packages "flac",
// "vorbis-tools" and "opus-tools", reading the source from standard input. AIFF needs none:
// LAME reads it as it reads WAV.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct DecoderCommand {
    std::string program;                // the tool's name ("flac")
    std::vector<std::string> arguments; // without the program
    std::string package;                // the Debian package that brings it
};

// The decoder for a source path by its extension; nothing for sources LAME reads itself.
std::optional<DecoderCommand> decoderCommandFor(std::string_view sourcePath);

// The full path of a program found on the process's PATH, or empty.
std::string programOnPath(const std::string& name);

} // namespace rh
