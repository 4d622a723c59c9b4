#pragma once
// Text conversions between the in-memory UTF-8 and the 8-bit Windows-1252 code page
// of project files, plus the two case foldings the program uses.
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

// Windows-1252 bytes to UTF-8. Lossless for all 256 byte values: the five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 … U+009D.
std::string cp1252ToUtf8(std::string_view bytes);

// True when every character of the UTF-8 text has a Windows-1252 byte (and the text is valid UTF-8).
bool fitsCp1252(std::string_view utf8);

// UTF-8 to Windows-1252; characters without a byte become '?'. Use fitsCp1252 first where loss matters.
std::string utf8ToCp1252(std::string_view utf8);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int cp1252ByteOf(char32_t cp);

// UTF-8 to UTF-16. Bytes that are not valid UTF-8 (a file name from another system) are
// carried as lone surrogates U+DC80 … U+DCFF, so utf16ToUtf8 gives the same bytes back.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

bool isValidUtf8(std::string_view text);
// True when every byte is below 0x80 (tested eight bytes at a time).
bool isAsciiText(std::string_view text);

// Text for the screen: valid UTF-8 as it is; a byte that is not valid UTF-8 (a file name
// written by an older system) is shown as its Windows-1252 character, as file managers
// show such names. Only for display: the stored bytes stay as they are.
std::string displayUtf8(std::string_view text);

// Decodes one code point at pos and advances pos; an invalid byte is returned as
// 0xDC00 + byte (the same escape as utf8ToUtf16).
char32_t nextCodePoint(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

// Folding used by sorting: only A–Z are folded (to lower case), everything else compares
// by its code-page byte. Returns <0, 0, >0.
int compareNoCaseAZ(std::string_view a, std::string_view b);

// A byte string whose plain byte order (std::string::compare) is the order of
// compareNoCaseAZ, so a sort can fold each text once instead of at every comparison.
std::string sortKeyNoCaseAZ(std::string_view utf8);
// The same key appended to `key` (many keys in one buffer).
void appendSortKeyNoCaseAZ(std::string& key, std::string_view utf8);

// The code page's upper-case mapping (umlauts too: ä → Ä, but ß stays). Used by search,
// directory substitution and duplicate keys.
std::string toUpperCodePage(std::string_view utf8);
// The same into `out`, reusing its room (no allocation per call in a loop).
void assignUpperCodePage(std::string& out, std::string_view utf8);
char32_t upperCodePage(char32_t cp);

// Trims blanks, tabs and line ends at both ends.
std::string trimmed(std::string_view text);

} // namespace rh
