/*
 * Builds ID3v2 frame bodies. Each text-bearing body starts with an encoding byte chosen by
 * encodingFor: 0 for Latin-1 via Windows-1252 conversion, 1 for UTF-16 with a byte order mark, 3
 * for UTF-8. privateContent has no such byte.
 */
#include "core/tagwrite/Id3FrameText.h"

#include "core/base/Text.h"
#include "core/tagwrite/TagEditor.h"

namespace rh {
namespace {

size_t terminatorBytes(int encoding)
{
    // Encodings 1 and 2 are UTF-16 and end with two zero bytes; the others end with one.
    return encoding == 1 || encoding == 2 ? 2 : 1;
}

int encodingFor(std::string_view text, int major)
{
    if (fitsLatin1Frame(text))
        return 0;
    // Version 4 and later gets UTF-8; earlier versions get UTF-16.
    return major >= 4 ? 3 : 1;
}

// One text in the encoding, with its terminator when `terminated`.
std::string encodeOne(std::string_view utf8, int encoding, bool terminated)
{
    std::string out;
    if (encoding == 0) {
        out = utf8ToCp1252(utf8);
    } else if (encoding == 3) {
        out = std::string(utf8);
    } else {
        // The byte order mark FF FE, then each UTF-16 unit low byte first.
        out = "\xFF\xFE";
        for (char16_t u : utf8ToUtf16(utf8)) {
            out.push_back(static_cast<char>(u & 0xFF));
            out.push_back(static_cast<char>(u >> 8));
        }
    }
    if (terminated)
        out.append(terminatorBytes(encoding), '\0');
    return out;
}

} // namespace

std::string textFrameContent(std::string_view text, int major)
{
    const int encoding = encodingFor(text, major);
    return std::string(1, static_cast<char>(encoding)) + encodeOne(text, encoding, false);
}

std::string languageTextContent(const LanguageText& t, int major)
{
    // Description and text share one encoding byte, so it is chosen for both joined together.
    const int encoding = encodingFor(t.description + t.text, major);
    std::string language = t.language;
    // The language is cut or zero-filled to exactly 3 bytes.
    language.resize(3, '\0');
    return std::string(1, static_cast<char>(encoding)) + language + encodeOne(t.description, encoding, true)
         + encodeOne(t.text, encoding, false);
}

std::string pictureContent(const PictureData& picture, int type, int major)
{
    const int encoding = encodingFor(picture.description, major);
    std::string out(1, static_cast<char>(encoding));
    // The MIME type goes in raw and zero-terminated, whatever the encoding byte says; the picture
    // type byte follows it.
    out += picture.mime;
    out.push_back('\0');
    out.push_back(static_cast<char>(type));
    out += encodeOne(picture.description, encoding, true);
    out += picture.bytes;
    return out;
}

std::string privateContent(std::string_view owner, std::string_view data)
{
    // Owner, one zero byte, then the data unchanged.
    std::string out(owner);
    out.push_back('\0');
    out += data;
    return out;
}

} // namespace rh
