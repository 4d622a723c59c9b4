#pragma once
// A lyrics text file for the lyrics dialog and the command line.
#include <string>

namespace rh {

constexpr size_t kMostLyricsFileBytes = 99999;

struct LyricsLoad {
    std::string text;  // UTF-8; empty when the file is missing, too large or unreadable
    int messageId = 0; // 352 "Die angegebene Datei ist zu groß !!" for a file over 99,999 bytes
};

// The whole file as the text. A file in UTF-8 (with or without its byte order mark) is taken
// as it is, any other as Windows-1252.
LyricsLoad loadLyricsFile(const std::string& nativePath);

} // namespace rh
