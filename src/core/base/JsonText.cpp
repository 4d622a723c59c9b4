#include "core/base/JsonText.h"

#include "core/base/Text.h"

namespace rh {

void appendJsonString(std::string& out, std::string_view text)
{
    const std::string utf8 = displayUtf8(text);
    out.push_back('"');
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
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
            }
            else
                out.push_back(ch);
        }
    }
    out.push_back('"');
}

} // namespace rh
