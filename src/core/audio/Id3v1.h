#pragma once
// The 128-byte ID3v1 tag at the end of an MP3 file, read ourselves so that the ID3v2 tag can
// be linked on its own (linking both at once garbles the ID3v2 UTF-16 texts).
#include <optional>
#include <string>
#include <string_view>

namespace rh {

struct Id3v1Tag {
    std::string title, artist, album, year, comment; // UTF-8 (the bytes are Windows-1252)
    int track = -1;    // ID3v1.1 track byte, -1 when absent
    int genre = 255;   // genre byte, 255 = none
    size_t offset = 0; // where the tag starts in the file
};

std::optional<Id3v1Tag> readId3v1(std::string_view file);

} // namespace rh
