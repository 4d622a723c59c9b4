/*
 * updatedId3v1 rewrites the requested fields in a copy of a 128-byte ID3v1 tag. withoutId3v1Values
 * takes back request values that only repeat what the v1 tag already holds for fields that have no
 * v2 frame.
 */
#include "core/tagwrite/Id3v1Update.h"

#include "core/audio/Id3Tables.h"
#include "core/audio/Id3v1.h"
#include "core/base/TextHelpers.h"
#include "core/base/Text.h"

namespace rh {
namespace {

// Byte offsets inside the 128-byte tag.
constexpr size_t kTitle = 3, kArtist = 33, kAlbum = 63, kYear = 93, kComment = 97, kGenre = 127;
constexpr size_t kTextBytes = 30, kYearBytes = 4, kCommentWithTrack = 28, kTrackByte = 126;
constexpr int kNoGenre = 255;

// The text in Windows-1252, cut or filled with zero bytes to the field's size.
void putField(std::string& tag, size_t at, size_t size, std::string_view utf8)
{
    std::string bytes = utf8ToCp1252(utf8);
    bytes.resize(size, '\0');
    // Exactly size bytes are replaced, so the tag stays 128 bytes long.
    tag.replace(at, size, bytes);
}

int genreByte(std::string_view name)
{
    for (int i = 0; i < 256; ++i) {
        const std::string_view known = genreName(i);
        // An empty name marks the end of the known genres.
        if (known.empty())
            break;
        if (known == name)
            return i;
    }
    return kNoGenre;
}

} // namespace

std::string updatedId3v1(std::string_view old, const TagWriteRequest& r)
{
    std::string tag(old);
    // A tag of any other size comes back unchanged.
    if (tag.size() != 128)
        return tag;
    // ID3v1.1: a zero byte before the last comment byte makes that byte the track number.
    const bool hasTrack = tag[kTrackByte - 1] == '\0' && tag[kTrackByte] != '\0';
    if (r.title)
        putField(tag, kTitle, kTextBytes, *r.title);
    if (r.artist)
        putField(tag, kArtist, kTextBytes, *r.artist);
    if (r.album)
        putField(tag, kAlbum, kTextBytes, *r.album);
    if (r.year)
        putField(tag, kYear, kYearBytes, *r.year < 0 ? std::string() : std::to_string(*r.year % 10000));
    // Without a track in the request, an existing v1.1 track stays. A track of 0 or above 255
    // drops the v1.1 layout, and the comment may then use all 30 bytes.
    const bool withTrack = r.track ? *r.track > 0 && *r.track <= 255 : hasTrack;
    // The comment is written before the track bytes, so with a track it stops at 28 bytes and
    // bytes 125 and 126 are set afterwards.
    if (r.comment)
        putField(tag, kComment, withTrack ? kCommentWithTrack : kTextBytes, *r.comment);
    if (r.track) {
        if (withTrack) {
            tag[kTrackByte - 1] = '\0';
            tag[kTrackByte] = static_cast<char>(*r.track);
        } else if (hasTrack) {
            tag[kTrackByte] = '\0';
        }
    }
    if (r.genre)
        tag[kGenre] = static_cast<char>(genreByte(genreText(*r.genre, false)));
    return tag;
}

TagWriteRequest withoutId3v1Values(const TagWriteRequest& request, std::string_view v1,
                                   const std::function<bool(std::string_view id)>& hasFrame)
{
    TagWriteRequest r = request;
    const auto tag = readId3v1(v1);
    if (!tag)
        return r;
    const auto dropText = [&](std::optional<std::string>& wanted, std::string_view id, const std::string& value) {
        // A value is dropped only when no v2 frame with that id exists and the value equals the v1
        // text.
        if (wanted && !hasFrame(id) && *wanted == value)
            wanted.reset();
    };
    dropText(r.title, "TIT2", tag->title);
    dropText(r.artist, "TPE1", tag->artist);
    dropText(r.album, "TALB", tag->album);
    dropText(r.comment, "COMM", tag->comment);
    // The v1 genre number is turned into text through its "(n)" form, the same way the request's
    // genre is compared.
    dropText(r.genre, "TCON", genreText("(" + std::to_string(tag->genre) + ")", false));
    if (r.year && !hasFrame("TYER") && !hasFrame("TDRC")
        && *r.year == (tag->year.empty() ? -1 : leadingNumber(tag->year)))
        r.year.reset();
    if (r.track && !hasFrame("TRCK") && *r.track == tag->track)
        r.track.reset();
    return r;
}

} // namespace rh
