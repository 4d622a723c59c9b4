#include "core/tagwrite/TagFrameIds.h"

#include <cstdint>

namespace rh {
namespace {

uint32_t bigEndian(std::string_view s, size_t pos, size_t bytes)
{
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<uint8_t>(s[pos + i]);
    return v;
}

} // namespace

std::optional<std::vector<std::string>> frameIdsOf(std::string_view tag)
{
    if (tag.size() < 10 || tag.substr(0, 3) != "ID3")
        return std::nullopt;
    const int major = static_cast<uint8_t>(tag[3]);
    const uint8_t flags = static_cast<uint8_t>(tag[5]);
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
        pos += major == 3 ? 4 + frameSize(10, 4) : frameSize(10, 4);
    }
    std::vector<std::string> ids;
    const size_t end = major == 4 && (flags & 0x10) && tag.size() >= 20 ? tag.size() - 10 : tag.size(); // footer
    while (pos + headerBytes <= end && tag[pos] != '\0') {
        const std::string_view id = tag.substr(pos, idBytes);
        for (char c : id)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return std::nullopt;
        const size_t size = frameSize(pos + idBytes, idBytes == 3 ? 3 : 4);
        if (size > end - pos - headerBytes)
            return std::nullopt;
        ids.emplace_back(id);
        pos += headerBytes + size;
    }
    return ids;
}

} // namespace rh
