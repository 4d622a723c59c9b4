/*
 * Writes quoted JSON strings: ordinary texts are first brought to UTF-8, paths are kept byte for
 * byte, and both share one escaper for quotes, backslashes and control characters.
 */
#include "core/base/JsonText.h"

#include "core/base/Text.h"

namespace rh {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendEscaped(std::string& out, std::string_view utf8)
{
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            }
            else
                out.push_back(ch);
        }
    }
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out.push_back('"');
    appendEscaped(out, displayUtf8(text));
    out.push_back('"');
}

void appendJsonPath(std::string& out, std::string_view path)
{
    out.push_back('"');
    size_t pos = 0;
    while (pos < path.size()) {
        const size_t start = pos;
        const char32_t cp = nextCodePoint(path, pos);
        const auto byte = static_cast<unsigned char>(path[start]);
        if (pos == start + 1 && byte >= 0x80 && cp == 0xDC00u + byte) {
            out += "\\udc";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        } else {
            appendEscaped(out, path.substr(start, pos - start));
        }
    }
    out.push_back('"');
}

} // namespace rh
