/*
 * Recognises an ID3v1 tag by its "TAG" marker in the last 128 bytes and splits it into fixed-width
 * fields converted from Windows-1252 to UTF-8; shorter files or ones without the marker yield
 * nothing.
 */
#include "core/audio/Id3v1.h"

#include "core/base/Text.h"

#include <cstring>

namespace rh {
namespace {

// A field is cut at its first zero byte and stripped of trailing spaces before conversion, so the
// bytes A, b, space, space, zero, x give "Ab".
std::string field(std::string_view tag, size_t pos, size_t len)
{
    std::string_view f = tag.substr(pos, len);
    f = f.substr(0, f.find('\0'));
    while (!f.empty() && f.back() == ' ')
        f.remove_suffix(1);
    return cp1252ToUtf8(f);
}

} // namespace

std::optional<Id3v1Tag> readId3v1(std::string_view file)
{
    if (file.size() < 128)
        return std::nullopt;
    const std::string_view tag = file.substr(file.size() - 128);
    if (tag.substr(0, 3) != "TAG")
        return std::nullopt;
    Id3v1Tag t;
    t.offset = file.size() - 128;
    t.title = field(tag, 3, 30);
    t.artist = field(tag, 33, 30);
    t.album = field(tag, 63, 30);
    t.year = field(tag, 93, 4);
    // ID3v1.1: a zero byte before the last comment byte makes that byte the track number.
    if (tag[125] == '\0' && tag[126] != '\0') {
        t.comment = field(tag, 97, 28);
        t.track = static_cast<unsigned char>(tag[126]);
    } else {
        t.comment = field(tag, 97, 30);
    }
    t.genre = static_cast<unsigned char>(tag[127]);
    return t;
}

} // namespace rh
