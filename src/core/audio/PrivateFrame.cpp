#include "core/audio/PrivateFrame.h"

#include "core/base/Text.h"

#include <cstring>

namespace rh {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr size_t kMostEntryBytes = 0xFFFE; // the length field has 16 bits, and counts the zero byte

// Cuts a UTF-8 text to at most `most` bytes without splitting a character.
std::string_view cutUtf8(std::string_view text, size_t most)
{
    if (text.size() <= most)
        return text;
    size_t end = most;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

std::string decodePrivateEntry(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        const std::string_view text = bytes.substr(kUtf8Mark.size());
        if (isValidUtf8(text))
            return std::string(text);
    }
    return cp1252ToUtf8(bytes);
}

std::string encodePrivateEntry(std::string_view utf8)
{
    if (fitsCp1252(utf8)) {
        std::string bytes = utf8ToCp1252(utf8).substr(0, kMostEntryBytes);
        // A text starting with "ï»¿" would be these very bytes, which a reader takes for the mark.
        if (bytes.substr(0, kUtf8Mark.size()) != kUtf8Mark)
            return bytes;
    }
    // A text that long is cut rather than written corrupt.
    return std::string(kUtf8Mark) + std::string(cutUtf8(utf8, kMostEntryBytes - kUtf8Mark.size()));
}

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
        *ownField(fields, i) = decodePrivateEntry(entry.substr(0, zero));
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
        const std::string text = encodePrivateEntry(*ownField(fields, i));
        const size_t len = text.size() + 1;
        out.push_back(static_cast<char>(len & 0xFF));
        out.push_back(static_cast<char>(len >> 8));
        out.append(text);
        out.push_back('\0');
    }
    return out;
}

} // namespace rh
