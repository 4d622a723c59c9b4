#pragma once
// The atoms (boxes) of an MP4 file, read without trusting the bytes: every atom must lie
// inside its parent, and a parent's children must fill it exactly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct Mp4Atom {
    size_t offset = 0;     // of the header, in the bytes given to the reader
    size_t headerSize = 0; // 8, or 16 with a 64-bit size
    size_t size = 0;       // header and payload
    std::string type;      // four bytes

    size_t payload() const { return offset + headerSize; }
    size_t end() const { return offset + size; }
};

// The atoms filling [from, to) of `bytes` exactly, or nothing. A size of 0 (to the end) is
// taken only where `toEnd` allows it.
std::optional<std::vector<Mp4Atom>> mp4Children(std::string_view bytes, size_t from, size_t to, bool toEnd = false);

// The first child of that type, if any.
const Mp4Atom* findAtom(const std::vector<Mp4Atom>& atoms, std::string_view type);

// Where the children of a "meta" atom begin: after its version and flags, or at once in the
// QuickTime form without them.
size_t metaChildrenStart(std::string_view bytes, const Mp4Atom& meta);

// An atom of the type around the payload (a 64-bit size only when needed).
std::string mp4Atom(std::string_view type, std::string_view payload);

// The positions (in `bytes`) of every chunk offset of the tracks in `moov`, with their width
// (4 for stco, 8 for co64). Nothing when a table does not fit its atom.
struct ChunkOffsets {
    std::vector<size_t> at;
    std::vector<int> width;
};
std::optional<ChunkOffsets> mp4ChunkOffsets(std::string_view bytes, const Mp4Atom& moov);
uint64_t readChunkOffset(std::string_view bytes, size_t at, int width);

} // namespace rh
