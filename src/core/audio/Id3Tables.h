#pragma once
// Lookup tables of ID3 tags: the ID3v1 genre names and the picture MIME types.
#include <optional>
#include <string>
#include <string_view>

namespace rh {

// Name of an ID3v1 genre (0 … 147), or empty.
std::string_view genreName(int index);

// The genre text of a tag: an ID3v2 TCON text stays as it is; the "(n)" that the library makes
// of an ID3v1 genre byte becomes the genre's name for 0 … 147.
std::string genreText(std::string_view tcon, bool fromId3v2);

struct MimeInfo {
    std::string_view mime;
    std::string_view extension; // with dot
    std::string_view filter;    // file-dialog filter "JPG Dateien (*.jpg)|*.jpg|"
};

// Both lookups ignore case; the first matching row wins.
std::optional<MimeInfo> mimeByType(std::string_view mime);
std::optional<MimeInfo> mimeByExtension(std::string_view extension);

} // namespace rh
