/*
 * Walks the frames of an ID3v2.2 to 2.4 tag over their headers, without a tag library, and decodes
 * the texts of a user text frame. framesOf checks the header, skips an extended header, and stops
 * at padding or the footer. A bad frame ID or a frame running past the end rejects the whole tag.
 * Each frame's data is a view into the given bytes, valid only while they live. frameIdsOf keeps
 * just the IDs.
 */
#include "core/tagwrite/TagFrameIds.h"

#include "core/base/Text.h"

#include <algorithm>
#include <cstdint>

namespace rh {
namespace {

// Reads `bytes` bytes as one big-endian number; for example 00 00 01 0A gives 266.
uint32_t bigEndian(std::string_view s, size_t pos, size_t bytes)
{
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<uint8_t>(s[pos + i]);
    return v;
}

} // namespace

std::optional<std::vector<TagFrame>> framesOf(std::string_view tag)
{
    // Anything shorter than the ten-byte header or not starting with "ID3" is not a tag.
    if (tag.size() < 10 || tag.substr(0, 3) != "ID3")
        return std::nullopt;
    const int major = static_cast<uint8_t>(tag[3]);
    const uint8_t flags = static_cast<uint8_t>(tag[5]);
    // Rejects unknown major versions, and v2.2 or v2.3 tags unsynchronised as a whole (flag 0x80),
    // whose frames cannot be walked byte for byte.
    if (major < 2 || major > 4 || (major < 4 && (flags & 0x80)))
        return std::nullopt;
    // ID3v2.4 sizes are syncsafe (7 bits a byte); its unsynchronisation is per frame.
    const auto frameSize = [&](size_t at, size_t bytes) {
        if (major < 4)
            return static_cast<size_t>(bigEndian(tag, at, bytes));
        size_t v = 0;
        for (size_t i = 0; i < bytes; ++i)
            v = (v << 7) | (static_cast<uint8_t>(tag[at + i]) & 0x7F);
        return v;
    };
    const size_t idBytes = major == 2 ? 3 : 4;
    const size_t headerBytes = major == 2 ? 6 : 10;
    size_t pos = 10;
    if (major >= 3 && (flags & 0x40)) {
        if (tag.size() < 14)
            return std::nullopt;
        // A v2.3 extended header size leaves out its own four size bytes, so they are added; a
        // v2.4 size is syncsafe and includes them.
        pos += major == 3 ? 4 + frameSize(10, 4) : frameSize(10, 4);
    }
    // Flags of a frame whose data is not its content as it is: v2.3 compression, encryption and
    // a group byte; v2.4 a group byte, compression, encryption, unsynchronisation and the data
    // length indicator.
    const uint8_t notPlain = major == 3 ? 0xE0 : 0x4F;
    // In v2.4 the tag-wide unsynchronisation flag makes every frame count as not plain.
    const bool tagUnsynchronised = major == 4 && (flags & 0x80);
    std::vector<TagFrame> frames;
    // Footer flag 0x10 cuts the last ten bytes off the area walked.
    const size_t end = major == 4 && (flags & 0x10) && tag.size() >= 20 ? tag.size() - 10 : tag.size(); // footer
    // A zero byte where an ID should start marks the padding, which ends the walk.
    while (pos + headerBytes <= end && tag[pos] != '\0') {
        const std::string_view id = tag.substr(pos, idBytes);
        for (char c : id)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return std::nullopt;
        // v2.2 frames have a three-byte size after a three-byte ID; v2.3 and v2.4 frames have four
        // bytes of each.
        const size_t size = frameSize(pos + idBytes, idBytes == 3 ? 3 : 4);
        // pos + headerBytes <= end holds here, so the subtraction cannot wrap, and a size running
        // past the end rejects the tag.
        if (size > end - pos - headerBytes)
            return std::nullopt;
        // Byte 9 is the format-flags byte of a v2.3 or v2.4 frame header; v2.2 frames have no
        // flags, so they always count as plain.
        const bool plain = major == 2 || (!tagUnsynchronised && !(static_cast<uint8_t>(tag[pos + 9]) & notPlain));
        frames.push_back({std::string(id), tag.substr(pos + headerBytes, size), plain});
        pos += headerBytes + size;
    }
    return frames;
}

std::optional<std::vector<std::string>> frameIdsOf(std::string_view tag)
{
    const auto frames = framesOf(tag);
    if (!frames)
        return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(frames->size());
    for (const TagFrame& f : *frames)
        ids.push_back(f.id);
    return ids;
}

std::optional<std::vector<std::string>> userTextsOf(std::string_view data)
{
    // The first byte is the text encoding, 0 to 3; empty data or a higher value is not a user text
    // frame.
    if (data.empty() || static_cast<uint8_t>(data[0]) > 3)
        return std::nullopt;
    const int encoding = static_cast<uint8_t>(data[0]);
    // Encodings 1 and 2 are UTF-16 with two-byte units; 0 is converted from CP-1252, and 3 is kept
    // as UTF-8.
    const bool wide = encoding == 1 || encoding == 2;
    data.remove_prefix(1);
    std::vector<std::string> texts;
    while (!data.empty()) {
        // The next text up to its terminator (two zero bytes on a character boundary when wide).
        size_t end = 0;
        // Wide texts are scanned in steps of two, so only a zero pair on a unit boundary ends a
        // text.
        while (end < data.size() && !(wide ? end + 1 < data.size() && data[end] == 0 && data[end + 1] == 0 : data[end] == 0))
            end += wide ? 2 : 1;
        // The min keeps a wide scan that stepped past an odd last byte inside the data.
        const std::string_view raw = data.substr(0, std::min(end, data.size()));
        if (!wide) {
            texts.push_back(encoding == 0 ? cp1252ToUtf8(raw) : std::string(raw));
        } else {
            bool bigEndian = encoding == 2;
            size_t i = 0;
            // A byte order mark sets the byte order and is skipped; encoding 1 without a mark is
            // read little-endian.
            if (encoding == 1 && raw.size() >= 2) {
                const auto b0 = static_cast<uint8_t>(raw[0]), b1 = static_cast<uint8_t>(raw[1]);
                if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE)) {
                    bigEndian = b0 == 0xFE;
                    i = 2;
                }
            }
            std::u16string units;
            // An odd trailing byte is dropped.
            for (; i + 1 < raw.size(); i += 2) {
                const auto hi = static_cast<uint8_t>(raw[bigEndian ? i : i + 1]);
                const auto lo = static_cast<uint8_t>(raw[bigEndian ? i + 1 : i]);
                units.push_back(static_cast<char16_t>((hi << 8) | lo));
            }
            texts.push_back(utf16ToUtf8(units));
        }
        // Skips the text and its terminator; the min covers a last text with no terminator.
        data.remove_prefix(std::min(data.size(), end + (wide ? 2 : 1)));
    }
    // Trailing empty texts are dropped; for example "\0" + "abc\0\0" yields only "" and "abc", the
    // empty description kept.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

} // namespace rh
