#include "core/audio/PrivateFrame.h"

#include <cstring>

namespace rh {

bool parsePrivateFrame(std::string_view data, AudioFields& fields)
{
    if (data.empty())
        return false;
    if (static_cast<uint8_t>(data[0]) != 1 || data.size() < 2)
        return true;
    const int count = static_cast<int8_t>(data[1]);
    size_t pos = 2;
    for (int i = 0; i < 8 && count - i > 0; ++i) {
        // A frame written by someone else may be shorter than it claims: stop where it ends.
        if (data.size() - pos < 2)
            break;
        const size_t len = static_cast<uint8_t>(data[pos]) | (static_cast<size_t>(static_cast<uint8_t>(data[pos + 1])) << 8);
        pos += 2;
        const std::string_view entry = data.substr(pos, std::min(len, data.size() - pos));
        const size_t zero = entry.find('\0');
        *ownField(fields, i) = std::string(entry.substr(0, zero));
        pos += std::min(len, data.size() - pos);
    }
    return true;
}

std::string buildPrivateFrame(const AudioFields& fields)
{
    std::string out;
    out.push_back(1);
    out.push_back(8);
    for (int i = 0; i < 8; ++i) {
        std::string text = *ownField(fields, i);
        // The length field has 16 bits; a text that long is cut rather than written corrupt.
        if (text.size() > 0xFFFE)
            text.resize(0xFFFE);
        const size_t len = text.size() + 1;
        out.push_back(static_cast<char>(len & 0xFF));
        out.push_back(static_cast<char>(len >> 8));
        out.append(text);
        out.push_back('\0');
    }
    return out;
}

} // namespace rh
