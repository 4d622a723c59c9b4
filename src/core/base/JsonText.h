#pragma once
// Texts for JSON output. A stored text that is not valid UTF-8 (a tag written in an 8-bit
// code page) still gives valid JSON: each byte that is not part of valid UTF-8 stands as
// its Windows-1252 character, as the list shows it (byte 0xE4 gives "ä").
#include <string>
#include <string_view>

namespace rh {

// Appends the text as a JSON string, quotes included: '"', '\\' and control characters
// escaped, everything else as UTF-8.
void appendJsonString(std::string& out, std::string_view text);

// Appends a file path as a JSON string without losing a byte: valid UTF-8 as it is, each byte
// that is not part of valid UTF-8 as the escape \udcXX (U+DC00 + the byte, a lone surrogate:
// Python's "surrogateescape", so os.fsencode(json.loads(...)) gives the original bytes).
void appendJsonPath(std::string& out, std::string_view path);

} // namespace rh
