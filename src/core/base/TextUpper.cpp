// Upper-casing in the code page's sense, kept apart from the rest of the text functions: it
// needs Unicode's case tables (QtCore), which the reader workers, linking the text functions but
// never upper-casing, then do not load at every start.
#include "core/base/Text.h"

#include <QChar>

#include <cstring>

namespace rh {

char32_t upperCodePage(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') ? cp - ('a' - 'A') : cp;
    if (cp1252ByteOf(cp) >= 0) {
        // The code page's own pairs: à…þ (without ÷), š œ ž ÿ. ß and µ stay.
        if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
            return cp - 0x20;
        switch (cp) {
        case 0x0161: return 0x0160;
        case 0x0153: return 0x0152;
        case 0x017E: return 0x017D;
        case 0x00FF: return 0x0178;
        default: return cp;
        }
    }
    if (cp >= 0xDC80 && cp <= 0xDCFF)
        return cp;
    // Outside the code page: Unicode's simple mapping.
    return QChar::toUpper(static_cast<char32_t>(cp));
}

std::string toUpperCodePage(std::string_view utf8)
{
    std::string out;
    assignUpperCodePage(out, utf8);
    return out;
}

void assignUpperCodePage(std::string& out, std::string_view utf8)
{
    out.resize(utf8.size());
    size_t i = 0;
    size_t o = 0;
    // Runs of ASCII eight bytes at a time: a–z lose 0x20, everything else stays.
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    for (;;) {
        while (i + 8 <= utf8.size()) {
            uint64_t v;
            std::memcpy(&v, utf8.data() + i, 8);
            if (v & kHighs)
                break;
            const uint64_t atLeastA = (v + (0x80 - 'a') * kOnes) & kHighs;
            const uint64_t aboveZ = (v + (0x80 - 'z' - 1) * kOnes) & kHighs;
            v -= (atLeastA & ~aboveZ) >> 2;
            std::memcpy(out.data() + o, &v, 8);
            i += 8;
            o += 8;
        }
        if (i >= utf8.size())
            break;
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out[o++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
            ++i;
            continue;
        }
        // Upper-casing may change a character's length: the rest goes the slow way.
        out.resize(o);
        while (i < utf8.size())
            appendUtf8(out, upperCodePage(nextCodePoint(utf8, i)));
        return;
    }
    out.resize(o);
}

} // namespace rh
