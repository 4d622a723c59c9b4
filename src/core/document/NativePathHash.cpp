#include "core/document/NativePathHash.h"

#include "core/base/PathText.h"

#include <cstring>

namespace rh {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

uint64_t mix(uint64_t h, uint64_t v)
{
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
}

// Eight bytes with every "\" turned into "/", all at once.
uint64_t slashes8(uint64_t v)
{
    const uint64_t x = v ^ ('\\' * kOnes);
    const uint64_t isBackslash = ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs);
    return v ^ ((isBackslash >> 7) * ('\\' ^ '/'));
}

// The path goes through in words of eight bytes, the last one filled up with zeros; the length
// comes last, so that trailing zeros cannot meet.
uint64_t hashWords(std::string_view path, bool backslashIsSeparator)
{
    uint64_t h = 0x243F6A8885A308D3ull;
    size_t i = 0;
    for (; i + 8 <= path.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, path.data() + i, 8);
        h = mix(h, backslashIsSeparator ? slashes8(v) : v);
    }
    if (i < path.size()) {
        uint64_t v = 0;
        std::memcpy(&v, path.data() + i, path.size() - i);
        h = mix(h, backslashIsSeparator ? slashes8(v) : v);
    }
    return mix(h, path.size());
}

} // namespace

uint64_t pathBytesHash(std::string_view nativePath)
{
    return hashWords(nativePath, false);
}

uint64_t nativePathHash(std::string_view storedPath)
{
    return hashWords(storedPath, isWindowsPath(storedPath));
}

} // namespace rh
