#pragma once
// Which Vorbis comment (FLAC, Ogg Vorbis, Opus) and which MP4 atom (M4A) holds which record
// field: one table that the readers and the writers share, so a field read from a file is
// written back under the same name. docs/tag-mapping.md shows the same table.
//
// Vorbis keys are ASCII and compared without regard to case; the table holds them in upper
// case. MP4 atom names are given in UTF-8 ("©nam"); in the file the "©" is the single byte
// 0xA9 (mp4AtomBytes). A freeform atom is written "----:mean:name".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// The record fields a comment or atom can fill. Lyrics are not a record field, but read and
// written under the same names. Own: the eight fields of the program's private frame.
enum class CommentField {
    Titel,
    Interpret,
    Album,
    Jahr,
    Genre,
    Track,
    Kommentar,
    Komponist,
    KodiertVon,
    OrigInterpret,
    Url,
    Rechtevermerk,
    Lyrics,
    Own,
};

struct CommentKey {
    CommentField field;
    std::string_view vorbis; // empty: this row has no Vorbis comment
    std::string_view mp4;    // empty: this row has no MP4 atom
    // False: the name a writer uses for the field. True: read only, and only when the file
    // has none of the field's written name (ALBUMARTIST gives the artist of a file that has
    // no ARTIST).
    bool fallback = false;
};

// Every row, the written name of a field before its fallbacks, fallbacks in order of preference.
const std::vector<CommentKey>& commentKeyTable();

// The Vorbis comment a writer uses for the field ("TITLE"); always present.
std::string_view vorbisKeyOf(CommentField field);
// The Vorbis comments a reader looks at for the field, the written one first.
std::vector<std::string_view> vorbisReadKeysOf(CommentField field);
// The field a Vorbis comment fills (case ignored), with whether it is a fallback row.
std::optional<CommentKey> commentKeyOfVorbis(std::string_view key);

// The MP4 atom a writer uses for the field ("©nam"); always present.
std::string_view mp4AtomOf(CommentField field);
std::vector<std::string_view> mp4ReadAtomsOf(CommentField field);
// The field an MP4 atom fills (exact, as in the table: UTF-8 "©nam" or freeform "----:m:n").
std::optional<CommentKey> commentKeyOfMp4(std::string_view atom);
// An atom name from the table as the file spells it: "©" becomes the byte 0xA9.
std::string mp4AtomBytes(std::string_view atom);

// The program's own comment (RILLENHOF) holds the eight own fields in the private frame's
// entry order (search keyword, rating, tempo, user 1-3, album addition, co-artist) as one
// UTF-8 text: "1" and then one line per entry, lines ended by LF; in an entry "\" is written
// "\\", LF "\n" and CR "\r". Entries missing at the end read as empty.
std::string buildOwnComment(const std::array<std::string, 8>& entries);
// False when the text is not of this form (then `entries` is unchanged).
bool parseOwnComment(std::string_view text, std::array<std::string, 8>& entries);

} // namespace rh
