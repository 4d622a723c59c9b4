#pragma once
// Where the parts of an MP3 file lie: the ID3v2 tag in front, the audio, and the tags at the
// end (APE, Lyrics3, ID3v1). Read in a reader worker; the program trusts only offsets that
// fit the file it reads itself.
#include <cstdint>
#include <string_view>

namespace rh {

struct Mp3Layout {
    bool isMpeg = false;      // MPEG audio frames follow the ID3v2 tag (not a WAV or anything else)
    int id3v2Major = 0;       // version of the ID3v2 tag (2, 3, 4), 0 without one
    uint64_t fileSize = 0;
    uint64_t audioStart = 0;  // the first byte after the ID3v2 tag
    uint64_t audioEnd = 0;    // the first byte of the tags at the end, or the file size

    bool operator==(const Mp3Layout&) const = default;
};

Mp3Layout mp3LayoutOf(std::string_view fileBytes);

} // namespace rh
