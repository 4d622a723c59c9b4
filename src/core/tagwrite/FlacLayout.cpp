/*
 * readFlacLayout splits the file's bytes into an ID3v2 prefix, the parsed metadata blocks and the
 * audio frames. prefix and audio are views into the input, so those bytes must outlive the layout.
 * renderFlacMetadata turns a block list back into bytes.
 */
#include "core/tagwrite/FlacLayout.h"

#include "core/tagwrite/ByteFields.h"

namespace rh {
namespace {

// The largest value a 24-bit block length can hold, 16777215.
constexpr size_t kMaxBlock = (size_t(1) << 24) - 1;

// The size of an ID3v2 tag at the front (0 when there is none).
size_t id3v2Size(std::string_view bytes)
{
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3")
        return 0;
    size_t size = 0;
    // Sync-safe size, 7 bits per byte: bytes 00 00 02 01 give 2*128+1 = 257, so the tag spans 267
    // bytes.
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<uint8_t>(bytes[static_cast<size_t>(i)]) & 0x7F);
    const bool footer = (static_cast<uint8_t>(bytes[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

} // namespace

std::string readFlacLayout(std::string_view bytes, FlacLayout& out)
{
    const size_t start = id3v2Size(bytes);
    // The start is checked against the size first because substr throws when its position is past
    // the end. A start equal to the size yields an empty view, which fails the compare.
    if (start > bytes.size() || bytes.substr(start, 4) != "fLaC")
        return "Die Datei ist keine FLAC-Datei (die Kennung „fLaC“ fehlt)";
    out.prefix = bytes.substr(0, start);
    out.blocks.clear();
    ByteCursor in(bytes.substr(start + 4));
    bool last = false;
    while (!last) {
        // The top bit of the header byte marks the last block and the low 7 bits give its type.
        // One ok check after all three reads covers truncation in any of them.
        const uint32_t head = in.be(1);
        const uint32_t length = in.be(3);
        const std::string_view body = in.take(length);
        if (!in.ok())
            return "Die Metadatenblöcke der FLAC-Datei sind beschädigt oder abgeschnitten";
        last = (head & 0x80) != 0;
        out.blocks.push_back({static_cast<uint8_t>(head & 0x7F), std::string(body)});
        // Type 127 is reserved as invalid in FLAC.
        if ((head & 0x7F) == 127)
            return "Die FLAC-Datei enthält einen ungültigen Metadatenblock";
    }
    // The loop has pushed at least one block by now, so front() exists. STREAMINFO is always 34
    // bytes.
    if (out.blocks.front().type != kFlacStreamInfo || out.blocks.front().body.size() != 34)
        return "Der STREAMINFO-Block der FLAC-Datei fehlt oder ist beschädigt";
    // The cursor's position counts from just after "fLaC".
    out.audio = bytes.substr(start + 4 + in.position());
    // The frames begin with their sync code; anything else means the blocks were misread.
    if (!out.audio.empty()
        && (out.audio.size() < 2 || static_cast<uint8_t>(out.audio[0]) != 0xFF
            || (static_cast<uint8_t>(out.audio[1]) & 0xFE) != 0xF8))
        return "Hinter den Metadatenblöcken der FLAC-Datei beginnen keine Audio-Frames";
    return {};
}

std::string renderFlacMetadata(const std::vector<FlacBlock>& blocks)
{
    std::string out = "fLaC";
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].body.size() > kMaxBlock)
            return {};
        // Only the final block carries the last-block flag.
        putBe(out, (i + 1 == blocks.size() ? 0x80u : 0u) | blocks[i].type, 1);
        putBe(out, blocks[i].body.size(), 3);
        out += blocks[i].body;
    }
    return out;
}

} // namespace rh
