/*
 * Encodes and decodes a viewer datagram: a native-order 32-bit kind, then the text and a zero
 * byte.
 */
#include "core/diag/TraceDatagram.h"

#include <cstdint>
#include <cstring>

namespace rh {

std::string TraceDatagram::encode() const
{
    // The long kind is narrowed to 32 bits so the layout stays the same where long has 64 bits.
    const int32_t k = static_cast<int32_t>(kind);
    std::string bytes(sizeof k, '\0');
    std::memcpy(bytes.data(), &k, sizeof k);
    bytes += text;
    bytes.push_back('\0');
    return bytes;
}

std::optional<TraceDatagram> TraceDatagram::decode(std::string_view bytes)
{
    int32_t k = 0;
    if (bytes.size() < sizeof k)
        return std::nullopt;
    std::memcpy(&k, bytes.data(), sizeof k);
    std::string_view text = bytes.substr(sizeof k);
    // The text ends at the first zero byte, so a text that contains one is cut there.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);
    return TraceDatagram{k, std::string(text)};
}

} // namespace rh
