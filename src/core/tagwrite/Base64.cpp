/*
 * Encodes and decodes base64 with the standard alphabet and '=' padding. The encoder packs up to
 * three bytes into a 24-bit group and writes n+1 characters, then pads to four; for example, "M"
 * (0x4D) gives "TQ==". The decoder accepts only lengths that are a multiple of four, and '=' only
 * at the end. It returns nullopt on any other character. Empty input gives an empty string in both
 * directions.
 */
#include "core/tagwrite/Base64.h"

#include <cstdint>

namespace rh {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // n counts the real bytes in this group. The missing bytes are shifted in as zeros.
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            // A '=' is accepted only in the last quad, at position 3, or at positions 2 and 3
            // together. For example, "AB=C" fails because the '=' at position 2 falls through to
            // valueOf.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++pad;
                group <<= 6;
                continue;
            }
            const int v = valueOf(c);
            // Any data character after a pad is rejected.
            if (v < 0 || pad)
                return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(v);
        }
        // One pad yields two bytes and two pads yield one.
        for (int k = 0; k < 3 - pad; ++k)
            out.push_back(static_cast<char>((group >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}

} // namespace rh
