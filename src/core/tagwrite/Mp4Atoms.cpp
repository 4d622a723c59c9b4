/*
 * Reads MP4 atom headers within given bounds and builds new atoms. mp4Children splits a range into
 * atoms that must fill it exactly. mp4ChunkOffsets uses it to walk trak, mdia, minf and stbl down
 * to the stco and co64 tables, recording where each chunk offset lies so that readChunkOffset can
 * read it.
 */
#include "core/tagwrite/Mp4Atoms.h"

#include "core/tagwrite/ByteFields.h"

namespace rh {

std::optional<std::vector<Mp4Atom>> mp4Children(std::string_view bytes, size_t from, size_t to, bool toEnd)
{
    if (to > bytes.size() || from > to)
        return std::nullopt;
    std::vector<Mp4Atom> out;
    size_t at = from;
    while (at < to) {
        ByteCursor in(bytes.substr(at, to - at));
        Mp4Atom a;
        a.offset = at;
        uint64_t size = in.be(4);
        a.type = std::string(in.take(4));
        a.headerSize = 8;
        // A 32-bit size of 1 means a 64-bit size follows the type, which makes the header 16
        // bytes.
        if (size == 1) {
            size = in.be64();
            a.headerSize = 16;
        } else if (size == 0 && toEnd) {
            size = to - at;
        }
        // This rejects a cut-off header, a size smaller than its own header and a size running
        // past `to`. A 0 without toEnd stays 0 and so fails here as well.
        if (!in.ok() || size < a.headerSize || size > to - at)
            return std::nullopt;
        a.size = static_cast<size_t>(size);
        out.push_back(a);
        at += a.size;
    }
    return out;
}

// The pointer points into `atoms` and is only valid while that vector is alive and unchanged.
const Mp4Atom* findAtom(const std::vector<Mp4Atom>& atoms, std::string_view type)
{
    for (const Mp4Atom& a : atoms)
        if (a.type == type)
            return &a;
    return nullptr;
}

// The size check keeps the four bytes read at payload + 4 inside the atom.
size_t metaChildrenStart(std::string_view bytes, const Mp4Atom& meta)
{
    // QuickTime writes "meta" without version and flags: its first child's type comes at once.
    if (meta.size >= meta.headerSize + 8 && bytes.substr(meta.payload() + 4, 4) == "hdlr")
        return meta.payload();
    return meta.payload() + 4;
}

std::string mp4Atom(std::string_view type, std::string_view payload)
{
    std::string out;
    const uint64_t size = payload.size() + 8;
    // The size counts the 8-byte header. Past 32 bits the size field becomes 1, and the 64-bit
    // size written after the type counts a 16-byte header, hence size + 8.
    if (size > 0xFFFFFFFFu) {
        putBe(out, 1, 4);
        out += type;
        putBe(out, size + 8, 8);
    } else {
        putBe(out, size, 4);
        out += type;
    }
    out += payload;
    return out;
}

namespace {

bool collectOffsets(std::string_view bytes, const Mp4Atom& parent, int depth, ChunkOffsets& out)
{
    const auto children = mp4Children(bytes, parent.payload(), parent.end());
    if (!children)
        return false;
    for (const Mp4Atom& c : *children) {
        if (c.type == "stco" || c.type == "co64") {
            const int width = c.type == "stco" ? 4 : 8;
            ByteCursor in(bytes.substr(c.payload(), c.size - c.headerSize));
            in.take(4); // version, flags
            const uint32_t count = in.be(4);
            // A table holds version and flags, a 32-bit count, then count entries of 4 or 8 bytes;
            // a count that the remaining bytes cannot hold fails the whole walk.
            if (!in.ok() || count > in.left() / static_cast<size_t>(width))
                return false;
            for (uint32_t i = 0; i < count; ++i) {
                // Entries start 8 bytes into the payload, after version, flags and count; the
                // third stco entry lies at payload + 8 + 2 * 4.
                out.at.push_back(c.payload() + 8 + static_cast<size_t>(i) * static_cast<size_t>(width));
                out.width.push_back(width);
            }
        } else if (depth < 5 && (c.type == "trak" || c.type == "mdia" || c.type == "minf" || c.type == "stbl")) {
            // Only these containers are entered, at most five levels deep, and a child range that
            // does not parse fails the whole walk.
            if (!collectOffsets(bytes, c, depth + 1, out))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<ChunkOffsets> mp4ChunkOffsets(std::string_view bytes, const Mp4Atom& moov)
{
    ChunkOffsets out;
    if (!collectOffsets(bytes, moov, 0, out))
        return std::nullopt;
    return out;
}

uint64_t readChunkOffset(std::string_view bytes, size_t at, int width)
{
    // Reads `width` bytes at `at` as one big-endian number.
    ByteCursor in(bytes.substr(at, static_cast<size_t>(width)));
    return width == 8 ? in.be64() : in.be(4);
}

} // namespace rh
