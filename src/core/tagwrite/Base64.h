#pragma once
// Base64 (RFC 4648, with padding) for pictures stored inside Vorbis comments.
#include <optional>
#include <string>
#include <string_view>

namespace rh {

std::string base64Encode(std::string_view bytes);
// Nothing for text that is not well-formed base64 (line breaks are not allowed either).
std::optional<std::string> base64Decode(std::string_view text);

} // namespace rh
