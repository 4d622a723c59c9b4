/*
 * Decodes the texts inside ID3v2 frame contents into UTF-8. The first byte of a content names the
 * encoding, 0 to 3. The bytes after it split at terminators: one zero byte, or a zero pair for the
 * UTF-16 encodings 1 and 2. textEnd and terminatorBytes find and skip each terminator, and
 * decodeOne converts one piece. The public readers apply them to the layouts of the different
 * frame kinds; those that read an encoding byte refuse one above 3.
 */
#include "core/audio/Id3FrameDecode.h"

#include "core/base/Text.h"

#include <algorithm>
#include <cstdint>

namespace rh {
namespace {

bool isWide(int encoding)
{
    return encoding == 1 || encoding == 2;
}

// Where the text starting at `bytes` ends (its terminator), or bytes.size().
size_t textEnd(int encoding, std::string_view bytes)
{
    if (!isWide(encoding)) {
        const size_t zero = bytes.find('\0');
        return zero == std::string_view::npos ? bytes.size() : zero;
    }
    // Only zero pairs at even offsets end a UTF-16 text: 41 00 00 42 holds no terminator, since
    // its pairs are 41 00 and 00 42.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == 0 && bytes[i + 1] == 0)
            return i;
    return bytes.size();
}

size_t terminatorBytes(int encoding)
{
    return isWide(encoding) ? 2 : 1;
}

std::string decodeOne(int encoding, std::string_view raw)
{
    if (encoding == 0)
        return cp1252ToUtf8(raw);
    if (encoding == 3)
        return std::string(raw);
    // Encoding 2 is fixed big-endian. Encoding 1 takes its byte order from a mark, which is then
    // skipped, or else from the zero count below.
    bool bigEndian = encoding == 2;
    size_t i = 0;
    if (encoding == 1) {
        const auto b0 = raw.size() >= 2 ? static_cast<uint8_t>(raw[0]) : 0;
        const auto b1 = raw.size() >= 2 ? static_cast<uint8_t>(raw[1]) : 0;
        if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) {
            bigEndian = b0 == 0xFE;
            i = 2;
        } else {
            // Without a mark the standard says big-endian, but old encoders wrote little-endian:
            // the side holding the zero bytes of Latin text tells.
            size_t evenZeros = 0, oddZeros = 0;
            for (size_t k = 0; k + 1 < raw.size(); k += 2) {
                evenZeros += raw[k] == 0;
                oddZeros += raw[k + 1] == 0;
            }
            // E.g. "Ab" written little-endian, 41 00 62 00, has two zeros at odd offsets and none
            // at even ones, so it reads little-endian; a tie reads big-endian.
            bigEndian = evenZeros >= oddZeros;
        }
    }
    std::u16string units;
    for (; i + 1 < raw.size(); i += 2) {
        const auto hi = static_cast<uint8_t>(raw[bigEndian ? i : i + 1]);
        const auto lo = static_cast<uint8_t>(raw[bigEndian ? i + 1 : i]);
        units.push_back(static_cast<char16_t>((hi << 8) | lo));
    }
    return utf16ToUtf8(units);
}

} // namespace

std::vector<std::string> textsIn(int encoding, std::string_view data)
{
    std::vector<std::string> texts;
    while (!data.empty()) {
        const size_t end = textEnd(encoding, data);
        texts.push_back(decodeOne(encoding, data.substr(0, end)));
        // A terminator at the very end adds no empty text: "a\0b\0" gives two texts, while "a\0\0"
        // gives "a" and an empty one.
        data.remove_prefix(std::min(data.size(), end + terminatorBytes(encoding)));
    }
    return texts;
}

std::optional<std::vector<std::string>> userTextsOf(std::string_view data)
{
    if (data.empty() || static_cast<uint8_t>(data[0]) > 3)
        return std::nullopt;
    std::vector<std::string> texts = textsIn(static_cast<uint8_t>(data[0]), data.substr(1));
    // Content of only an encoding byte and one terminator thus gives an empty list.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

std::optional<std::string> firstTextOf(std::string_view content)
{
    if (content.empty() || static_cast<uint8_t>(content[0]) > 3)
        return std::nullopt;
    const std::vector<std::string> texts = textsIn(static_cast<uint8_t>(content[0]), content.substr(1));
    // Content holding only the encoding byte gives an empty string, not nothing.
    return texts.empty() ? std::string() : texts.front();
}

bool isUnmarkedUtf16(std::string_view content)
{
    if (content.size() < 3 || content[0] != 1)
        return false;
    const auto b0 = static_cast<uint8_t>(content[1]), b1 = static_cast<uint8_t>(content[2]);
    return !((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE));
}

std::optional<LanguageText> languageTextOf(std::string_view content)
{
    if (content.size() < 4 || static_cast<uint8_t>(content[0]) > 3)
        return std::nullopt;
    const int encoding = static_cast<uint8_t>(content[0]);
    LanguageText t;
    t.language = std::string(content.substr(1, 3));
    std::string_view rest = content.substr(4);
    const size_t end = textEnd(encoding, rest);
    t.description = decodeOne(encoding, rest.substr(0, end));
    rest.remove_prefix(std::min(rest.size(), end + terminatorBytes(encoding)));
    t.text = decodeOne(encoding, rest.substr(0, textEnd(encoding, rest)));
    return t;
}

std::optional<int> pictureTypeOf(std::string_view content)
{
    if (content.empty() || static_cast<uint8_t>(content[0]) > 3)
        return std::nullopt;
    // The MIME type is taken as a zero-terminated string after the encoding byte, and the type
    // byte must follow its terminator.
    const size_t mimeEnd = content.find('\0', 1);
    if (mimeEnd == std::string_view::npos || mimeEnd + 1 >= content.size())
        return std::nullopt;
    return static_cast<uint8_t>(content[mimeEnd + 1]);
}

std::optional<PrivateParts> privatePartsOf(std::string_view content)
{
    const size_t zero = content.find('\0');
    if (zero == std::string_view::npos)
        return std::nullopt;
    // Content without a zero byte has no owner and is refused.
    return PrivateParts {std::string(content.substr(0, zero)), std::string(content.substr(zero + 1))};
}

} // namespace rh
