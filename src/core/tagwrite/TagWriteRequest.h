#pragma once
// What one write into an MP3 file's tag changes. Every member left empty leaves that part of
// the tag alone; a present text (also an empty one) is written, unless the file already holds
// it (then its frame stays as it is). Texts are UTF-8.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rh {

// A picture to embed: the file's bytes, read and checked once before a run (PictureAttachment.h).
struct PictureData {
    std::string mime;
    std::string description;
    std::string bytes;
};

struct TagWriteRequest {
    std::optional<std::string> title;   // TIT2
    std::optional<std::string> artist;  // TPE1 only; album artist, composer and conductor stay
    std::optional<std::string> album;   // TALB
    std::optional<std::string> comment; // the COMM the file shows when it is ours or has no description
                                        // (keeping its language), else a new one "ger"/"Rillenhof";
                                        // other programs' comments stay
    std::optional<std::string> genre;   // TCON, written as it is
    std::optional<int32_t> year;        // TYER (TDRC in ID3v2.4); below 0 removes it
    std::optional<int32_t> track;       // TRCK, the whole number (an old "/total" stays); 0 or below removes it
    // The eight own fields in the order of the private frame's entries; the absent ones keep
    // what the file's private frame holds.
    std::array<std::optional<std::string>, 8> own;
    // Replaces the first picture of type 0 "Other" (of type 3, front cover, when the file's only
    // picture is one, which the new picture then takes as well); the other pictures stay.
    std::optional<PictureData> picture;
    bool removePictures = false;        // all pictures
    std::optional<std::string> lyrics;  // replaces every lyrics frame, keeping the first one's
                                        // language ("deu" for none); an empty text does nothing
    bool removeLyrics = false;
    // "Bereinigen": frames outside the keep list go, and so do ID3v1, APE and Lyrics3 tags at the
    // end. Without it an ID3v1 tag takes the new title, artist, album, year, comment, track, genre.
    bool strip = false;

    bool hasOwnFields() const;
    // True when the request changes nothing in the tag (stripping alone counts as a change).
    bool isEmpty() const;
};

// The byte form that travels to a reader worker.
std::string encodeTagWriteRequest(const TagWriteRequest& r);
bool decodeTagWriteRequest(std::string_view bytes, TagWriteRequest& out);

} // namespace rh
