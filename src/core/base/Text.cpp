/*
 * Converts text between UTF-8, UTF-16 and Windows-1252, and builds sort keys with A–Z folding.
 * nextCodePoint is the shared decoder: it returns a byte that is not valid UTF-8 as 0xDC00 + byte,
 * a value in U+DC80…U+DCFF, and appendUtf8 writes such a value back as that raw byte, so text that
 * is not valid UTF-8 survives decoding and encoding unchanged. On the Windows-1252 side only bytes
 * 0x80…0x9F go through kHighTable; every other byte is its own code point. compareNoCaseAZ and the
 * sort keys share sortWeight, so a key's byte order matches the comparison.
 */
#include "core/base/Text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace rh {

bool isAsciiText(std::string_view text)
{
    // Tests the high bit of eight bytes at once; memcpy reads the word without any alignment
    // requirement.
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, text.data() + i, 8);
        if (v & kHighs)
            return false;
    }
    // The last zero to seven bytes, one at a time.
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}
namespace {

// Code points of the bytes 0x80 … 0x9F; the undefined ones map to themselves as C1 controls.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t cp1252CodePoint(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHighTable[b - 0x80];
    return b;
}

} // namespace

int cp1252ByteOf(char32_t cp)
{
    // Only the 32 code points of the table need a search. Undefined bytes stored as C1 controls,
    // such as U+0081, find themselves, so they round-trip.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // Tested before the ranges: an escaped byte such as U+DCE4 writes the single byte 0xE4, not a
    // three-byte UTF-8 sequence.
    if (cp >= 0xDC80 && cp <= 0xDCFF) { // escaped raw byte
        out.push_back(static_cast<char>(cp - 0xDC00));
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // Example: U+00E4 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x24 = 0xA4.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t nextCodePoint(std::string_view s, size_t& pos)
{
    // The caller must keep pos below s.size(): s[pos] is read without a check.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte sets the length and the smallest code point that length may carry. A
    // continuation byte or 0xF8…0xFF as lead leaves len at 0 and fails.
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    // A sequence cut off by the end of the text fails as well.
    bool ok = len > 0 && pos + len <= s.size();
    for (int i = 1; ok && i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            ok = false;
        else
            cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not valid UTF-8.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
        ok = false;
    // On failure only the lead byte is consumed and the next bytes are decoded afresh: "\xC3A"
    // gives U+DCC3 and then 'A'.
    if (!ok) {
        ++pos;
        return 0xDC00 + b0;
    }
    pos += len;
    return cp;
}

bool isValidUtf8(std::string_view s)
{
    // The text is valid when no decoding step yields an escaped byte.
    for (size_t i = 0; i < s.size();) {
        const auto before = static_cast<unsigned char>(s[i]);
        const char32_t cp = nextCodePoint(s, i);
        if (before >= 0x80 && cp >= 0xDC80 && cp <= 0xDCFF)
            return false;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // One extra byte per eight is reserved for bytes that grow to two or three UTF-8 bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes)
        appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string displayUtf8(std::string_view text)
{
    // Valid text is copied as it is. Otherwise each escaped byte becomes its Windows-1252
    // character while valid sequences keep their code points, so "a\xE4" shows as "aä".
    if (isValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const auto before = static_cast<unsigned char>(text[i]);
        const char32_t cp = nextCodePoint(text, i);
        if (before >= 0x80 && cp >= 0xDC80 && cp <= 0xDCFF)
            appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(cp - 0xDC00)));
        else
            appendUtf8(out, cp);
    }
    return out;
}

bool fitsCp1252(std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size();) {
        // ASCII bytes are skipped without decoding, since every one of them is its own code-page
        // byte.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto before = static_cast<unsigned char>(utf8[i]);
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp >= 0xDC80 && cp <= 0xDCFF && before >= 0x80)
            return false; // invalid UTF-8 byte: only the wide form keeps it
        // A valid character without a code-page byte, such as U+0100, makes the text not fit.
        if (cp1252ByteOf(cp) < 0)
            return false;
    }
    return true;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // An escaped byte in U+DC80…U+DCFF has no code-page byte either and also becomes '?'.
        const int b = cp1252ByteOf(nextCodePoint(utf8, i));
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, i);
        // Code points above U+FFFF become a surrogate pair, and escaped bytes stay a single lone
        // unit. Example: U+1F600 − 0x10000 = 0xF600 gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
        // 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate followed by a low one joins into one code point. A lone unit in
        // U+DC80…U+DCFF goes on to appendUtf8, which writes back its raw byte.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF && !(cp >= 0xDC80 && cp <= 0xDCFF)) {
            cp = 0xFFFD; // a lone surrogate that is not one of our escaped bytes
        }
        appendUtf8(out, cp);
    }
    return out;
}

namespace {

// Sort weight of a code point under the A–Z folding: its code-page byte, or beyond all bytes.
uint32_t sortWeight(char32_t cp)
{
    // Folding puts 'B' at 0x62, after '_' (0x5F) and after 'a' (0x61).
    if (cp >= 'A' && cp <= 'Z')
        return cp + ('a' - 'A');
    if (cp < 0x80)
        return cp;
    // An escaped raw byte weighs the same as the code-page character of that byte: U+DCE4 and ä
    // both weigh 0xE4.
    if (cp >= 0xDC80 && cp <= 0xDCFF)
        return cp - 0xDC00;
    const int b = cp1252ByteOf(cp);
    // Characters outside the code page weigh 0x100 + code point, which is above every byte, and
    // sort among themselves by code point.
    return b >= 0 ? static_cast<uint32_t>(b) : 0x100 + cp;
}

} // namespace

int compareNoCaseAZ(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        uint32_t wa;
        uint32_t wb;
        // When both bytes are ASCII each is one whole code point, so no decoding is needed.
        if (ca < 0x80 && cb < 0x80) { // fast path for plain ASCII
            wa = sortWeight(ca);
            wb = sortWeight(cb);
            ++i;
            ++j;
        } else {
            wa = sortWeight(nextCodePoint(a, i));
            wb = sortWeight(nextCodePoint(b, j));
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::string sortKeyNoCaseAZ(std::string_view utf8)
{
    std::string key;
    key.reserve(utf8.size());
    appendSortKeyNoCaseAZ(key, utf8);
    return key;
}

void appendSortKeyNoCaseAZ(std::string& key, std::string_view utf8)
{
    // Weights below 0xFF are one byte; larger ones (0xFF and the characters beyond the code
    // page) are 0xFF and three bytes big-endian. The code is prefix-free and keeps the order.
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t w;
        if (c < 0x80) { // plain ASCII without decoding
            w = sortWeight(c);
            ++i;
        } else {
            w = sortWeight(nextCodePoint(utf8, i));
        }
        // Weight 0x61 is one byte. U+0100 weighs 0x200, so its rest of 0x101 gives FF 00 01 01,
        // and ÿ (0xFF) gives FF 00 00 00. The largest weight, 0x100 + 0x10FFFF, leaves 0x110000,
        // which still fits three bytes.
        if (w < 0xFF) {
            key.push_back(static_cast<char>(w));
        } else {
            const uint32_t rest = w - 0xFF;
            key.push_back(static_cast<char>(0xFF));
            key.push_back(static_cast<char>(rest >> 16));
            key.push_back(static_cast<char>((rest >> 8) & 0xFF));
            key.push_back(static_cast<char>(rest & 0xFF));
        }
    }
}

std::string trimmed(std::string_view text)
{
    // Only blank, tab, CR and LF count; other whitespace is kept.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    // e stops at b, so a text of blanks only gives an empty string.
    while (e > b && isBlank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

} // namespace rh
