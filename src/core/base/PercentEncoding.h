#pragma once
// Percent escapes of raw path bytes, as file URIs and the trash's info files carry them
// (RFC 3986): letters, digits, "-", ".", "_", "~" and "/" stay, every other byte becomes "%XX".
// File names are bytes here, not always UTF-8; the escapes keep them exactly.
#include <string>
#include <string_view>

namespace rh {

std::string percentEncodedPath(std::string_view bytes);

// Every "%XX" with two hex digits becomes its byte; everything else stays as written.
std::string percentDecoded(std::string_view text);

} // namespace rh
