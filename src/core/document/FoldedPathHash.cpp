/*
 * Hashes a stored path after folding letters to upper case and backslashes to slashes, without
 * building the folded text. Runs of ASCII go through eight bytes at a time, and other bytes one
 * code point at a time. Feed packs every folded byte into 64-bit words, so both routes give the
 * same hash.
 */
#include "core/document/FoldedPathHash.h"

#include "core/base/Text.h"

#include <bit>
#include <cstring>
#include <string>

namespace rh {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

uint64_t mix(uint64_t h, uint64_t v)
{
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
}

// Eight ASCII bytes with a–z upper-cased and "\" turned into "/", all at once.
uint64_t foldAscii8(uint64_t v)
{
    // Every byte is below 0x80, so adding 0x1F cannot carry into the next byte, and the high bit
    // then says the byte is at least 'a'. For 'a' (0x61): 0x61 + 0x1F = 0x80.
    const uint64_t atLeastA = (v + (0x80 - 'a') * kOnes) & kHighs;
    const uint64_t aboveZ = (v + (0x80 - 'z' - 1) * kOnes) & kHighs;
    v -= (atLeastA & ~aboveZ) >> 2; // 0x20 off every lower-case letter
    const uint64_t x = v ^ ('\\' * kOnes);
    // A lane of x is zero exactly where v held a backslash. This sets 0x80 in just those lanes,
    // and the shift by 7 leaves 0x01 to multiply with the backslash-to-slash difference.
    const uint64_t isBackslash = ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
    return v ^ ((isBackslash >> 7) * ('\\' ^ '/'));
}

// The folded bytes go through in words of eight, however they were produced.
class Feed {
public:
    void byte(uint8_t b)
    {
        m_word |= static_cast<uint64_t>(b) << (8 * m_fill);
        if (++m_fill == 8)
            flush();
    }
    void word(uint64_t w)
    {
        m_hash = mix(m_hash, w);
        m_length += 8;
    }
    bool aligned() const { return m_fill == 0; }
    uint64_t finish()
    {
        if (m_fill)
            flush();
        return mix(m_hash, m_length);
    }

private:
    void flush()
    {
        m_length += m_fill;
        m_hash = mix(m_hash, m_word);
        m_word = 0;
        m_fill = 0;
    }

    uint64_t m_hash = 0x243F6A8885A308D3ull;
    uint64_t m_word = 0;
    uint64_t m_length = 0;
    unsigned m_fill = 0;
};

void feedCodePoint(Feed& feed, char32_t cp)
{
    std::string bytes; // as toUpperCodePage writes it; short enough to stay in the string itself
    appendUtf8(bytes, cp);
    for (const char b : bytes)
        feed.byte(static_cast<uint8_t>(b));
}

} // namespace

uint64_t foldedNativePathHash(std::string_view path)
{
    Feed feed;
    size_t i = 0;
    while (i < path.size()) {
        // Whole words are taken only between words and on a little-endian machine, so the memcpy
        // word equals the one byte() would build from the same eight bytes.
        if (std::endian::native == std::endian::little && feed.aligned() && i + 8 <= path.size()) {
            uint64_t v;
            std::memcpy(&v, path.data() + i, 8);
            if ((v & kHighs) == 0) {
                feed.word(foldAscii8(v));
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(path[i]);
        if (c < 0x80) {
            // This is the same folding as foldAscii8, so a path hashes alike whichever branch
            // reads its bytes.
            const char folded = c == '\\' ? '/' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
            feed.byte(static_cast<uint8_t>(folded));
            ++i;
        } else {
            feedCodePoint(feed, upperCodePage(nextCodePoint(path, i)));
        }
    }
    return feed.finish();
}

} // namespace rh
