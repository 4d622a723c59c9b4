#pragma once
// The texts inside ID3v2 frame data, read by our own code: text frames, comments and lyrics,
// pictures and private frames, in every text encoding (also UTF-16 without byte order mark,
// which old encoders wrote little-endian).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// The zero-terminated texts of `bytes` in the frame encoding `encoding` (0 ISO-8859-1, read as
// Windows-1252; 1 UTF-16 with or without mark; 2 UTF-16BE; 3 UTF-8), as UTF-8.
std::vector<std::string> textsIn(int encoding, std::string_view bytes);

// The texts of a user text frame's data (TXXX): the description, then each value, as UTF-8,
// without the empty texts at the end; nothing when the data is no such frame's.
std::optional<std::vector<std::string>> userTextsOf(std::string_view data);

// The first text of a text frame's content (encoding byte, texts); nothing when it is none.
std::optional<std::string> firstTextOf(std::string_view content);

// True for a text frame's content in UTF-16 without byte order mark (which id3lib reads
// byte-swapped when it was written little-endian).
bool isUnmarkedUtf16(std::string_view content);

// Comments and lyrics: encoding, language, description, text.
struct LanguageText {
    std::string language; // three bytes as stored
    std::string description;
    std::string text;
};
std::optional<LanguageText> languageTextOf(std::string_view content);

// Pictures: the picture type byte, or nothing when the content is no picture's.
std::optional<int> pictureTypeOf(std::string_view content);

// The owner of a private frame's content (up to its zero byte) and the data after it.
struct PrivateParts {
    std::string owner;
    std::string data;
};
std::optional<PrivateParts> privatePartsOf(std::string_view content);

} // namespace rh
