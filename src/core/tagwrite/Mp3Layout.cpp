#include "core/tagwrite/Mp3Layout.h"

#include "core/audio/Id3File.h"
#include "core/audio/MpegFrame.h"

#include <string>

namespace rh {
namespace {

// How far behind the ID3v2 tag the first MPEG frame may start.
constexpr size_t kFrameSearchBytes = 256 * 1024;
// Lyrics3 v1.00 holds at most 5100 bytes of text between its two markers.
constexpr size_t kLyrics3v1Most = 5100 + 11 + 9;

uint32_t le32(std::string_view s, size_t pos)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(s[pos + static_cast<size_t>(i)]);
    return v;
}

// The size of a tag that ends at `end`, or 0. ID3v1 only right at the end of the file.
size_t trailingTagSize(std::string_view f, size_t end, bool atFileEnd)
{
    if (atFileEnd && end >= 128 && f.substr(end - 128, 3) == "TAG")
        return 128;
    if (end >= 32 && f.substr(end - 32, 8) == "APETAGEX") {
        const uint64_t items = le32(f, end - 20); // items and footer
        const bool header = (le32(f, end - 12) & 0x80000000u) != 0;
        const uint64_t whole = items + (header ? 32 : 0);
        return whole >= 32 && whole <= end ? static_cast<size_t>(whole) : 0;
    }
    if (end >= 15 && f.substr(end - 9, 9) == "LYRICS200") {
        const std::string_view digits = f.substr(end - 15, 6);
        size_t body = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return 0;
            body = body * 10 + static_cast<size_t>(c - '0');
        }
        const size_t whole = body + 15;
        return whole <= end && f.substr(end - whole, 11) == "LYRICSBEGIN" ? whole : 0;
    }
    if (end >= 20 && f.substr(end - 9, 9) == "LYRICSEND") {
        const size_t from = end > kLyrics3v1Most ? end - kLyrics3v1Most : 0;
        const size_t begin = f.substr(from, end - from).rfind("LYRICSBEGIN");
        return begin == std::string_view::npos ? 0 : end - (from + begin);
    }
    return 0;
}

} // namespace

Mp3Layout mp3LayoutOf(std::string_view f)
{
    Mp3Layout layout;
    layout.fileSize = f.size();
    int major = 0;
    const size_t tag = id3v2TagSize(f, major);
    if (tag > f.size())
        return layout; // a tag larger than its file: nothing here can be trusted
    layout.id3v2Major = tag > 0 ? major : 0;
    layout.audioStart = tag;
    size_t end = f.size();
    for (bool atFileEnd = true; end > tag; atFileEnd = false) {
        const size_t size = trailingTagSize(f, end, atFileEnd);
        if (size == 0 || end - size < tag)
            break;
        end -= size;
    }
    layout.audioEnd = end;
    const std::string_view audio = f.substr(tag, end - tag);
    // A WAV file named .mp3 can hold bytes that look like MPEG frames; its RIFF header cannot.
    if (audio.substr(0, 4) == "RIFF")
        return layout;
    layout.isMpeg = findMpegFrames(f, tag, end, kFrameSearchBytes, 2).has_value();
    return layout;
}

} // namespace rh
