/*
 * Reads and writes Vorbis comment lists in their stored form. Every length is a 32-bit
 * little-endian count in front of its bytes: first the vendor string, then the entry count, then
 * each entry. Entries are kept as raw strings; the key and value helpers only look into them.
 */
#include "core/tagwrite/VorbisComments.h"

#include "core/tagwrite/ByteFields.h"

namespace rh {

bool parseVorbisComments(std::string_view bytes, VorbisComments& out, size_t& used)
{
    ByteCursor in(bytes);
    // The vendor's length is read first and that many bytes are taken; the ok test below covers
    // both reads.
    out.vendor = std::string(in.take(in.le32()));
    const uint32_t count = in.le32();
    // Every entry takes at least its four length bytes: a count beyond that is damage.
    if (!in.ok() || count > in.left() / 4)
        return false;
    out.entries.clear();
    out.entries.reserve(count);
    // Stops at the first failed read, and the result is then false.
    for (uint32_t i = 0; i < count && in.ok(); ++i)
        out.entries.emplace_back(in.take(in.le32()));
    // Set even on failure. On success it is the offset just past the last entry.
    used = in.position();
    return in.ok();
}

std::string renderVorbisComments(const VorbisComments& comments)
{
    std::string out;
    putLe32(out, static_cast<uint32_t>(comments.vendor.size()));
    out += comments.vendor;
    putLe32(out, static_cast<uint32_t>(comments.entries.size()));
    for (const std::string& e : comments.entries) {
        putLe32(out, static_cast<uint32_t>(e.size()));
        out += e;
    }
    return out;
}

std::string_view commentKey(std::string_view entry)
{
    // An entry without '=' gives the whole entry as its key, because find returns npos and substr
    // runs to the end.
    return entry.substr(0, entry.find('='));
}

std::string_view commentValue(std::string_view entry)
{
    const size_t eq = entry.find('=');
    // Both "KEY=" and "KEY" give an empty value here.
    return eq == std::string_view::npos ? std::string_view() : entry.substr(eq + 1);
}

bool hasCommentKey(std::string_view entry, std::string_view key)
{
    const std::string_view k = commentKey(entry);
    // A key as long as the whole entry means the entry has no '=', so a bare word never matches.
    // Only ASCII a–z are folded; all other bytes must be equal.
    if (k.size() != key.size() || k.size() == entry.size())
        return false;
    for (size_t i = 0; i < k.size(); ++i) {
        char a = k[i], b = key[i];
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z')
            b = static_cast<char>(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

} // namespace rh
