/*
 * Walks the box tree through the caller's ReadAt: the first top-level moov, its trak boxes in
 * order, and for the first sound track whose first sample entry is mp4a, down through mdia, minf,
 * stbl and stsd to esds. The esds bytes are parsed as nested MPEG-4 descriptors for the object
 * type, the average bit rate and, from the AudioSpecificConfig bits, the channel count; a
 * truncated or malformed structure gives empty facts.
 */
#include "core/audio/Mp4AacChannels.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace rh {
namespace {

// Bounds the work on hostile files: real files have a few dozen boxes per level.
constexpr int kMaxBoxesPerLevel = 1024;
// Caps how much of an esds box is read; descriptors reaching past the cap are clipped to the bytes
// read.
constexpr size_t kMaxEsdsBytes = 512;

uint32_t be32(const uint8_t* p)
{
    return (uint32_t {p[0]} << 24) | (uint32_t {p[1]} << 16) | (uint32_t {p[2]} << 8) | p[3];
}

struct Box {
    char type[4] {};
    uint64_t body = 0; // first byte after the header
    uint64_t end = 0;  // first byte after the box
};

// The box starting at `offset` within a parent ending at `limit`.
std::optional<Box> boxAt(const ReadAt& read, uint64_t offset, uint64_t limit)
{
    if (offset + 8 > limit)
        return std::nullopt;
    // Sixteen bytes are read so that a 64-bit size, when present, comes with the same read.
    const std::vector<uint8_t> h = read(offset, 16);
    if (h.size() < 8)
        return std::nullopt;
    Box box;
    std::memcpy(box.type, h.data() + 4, 4);
    uint64_t size = be32(h.data());
    box.body = offset + 8;
    if (size == 1) { // 64-bit size follows the type
        if (h.size() < 16)
            return std::nullopt;
        size = (uint64_t {be32(h.data() + 8)} << 32) | be32(h.data() + 12);
        box.body = offset + 16;
    } else if (size == 0) { // runs to the end of the parent
        size = limit - offset;
    }
    // A size smaller than the header or reaching past the parent rejects the box, which also ends
    // the sibling walk in children().
    if (size < box.body - offset || size > limit - offset)
        return std::nullopt;
    box.end = offset + size;
    return box;
}

// Every child of a given type between `from` and `to`, in file order.
std::vector<Box> children(const ReadAt& read, uint64_t from, uint64_t to, const char* type)
{
    std::vector<Box> found;
    uint64_t offset = from;
    for (int n = 0; n < kMaxBoxesPerLevel; ++n) {
        const auto box = boxAt(read, offset, to);
        if (!box)
            break;
        if (std::memcmp(box->type, type, 4) == 0)
            found.push_back(*box);
        // Each accepted box is at least eight bytes long, so the offset always advances.
        offset = box->end;
    }
    return found;
}

// `skip` starts the search after fixed fields inside the parent's body, as sample entries need.
std::optional<Box> child(const ReadAt& read, const Box& parent, const char* type, uint64_t skip = 0)
{
    auto found = children(read, parent.body + skip, parent.end, type);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// An MPEG-4 descriptor inside the esds bytes: tag, then a length of up to four 7-bit groups.
struct Descriptor {
    uint8_t tag = 0;
    size_t body = 0;
    size_t end = 0;
};

std::optional<Descriptor> descriptorAt(const std::vector<uint8_t>& b, size_t pos)
{
    if (pos >= b.size())
        return std::nullopt;
    Descriptor d;
    d.tag = b[pos++];
    size_t length = 0;
    // Each length byte adds seven bits while its top bit is set, for at most four bytes: 0x81 0x10
    // gives 128 + 16 = 144.
    for (int i = 0; i < 4; ++i) {
        if (pos >= b.size())
            return std::nullopt;
        const uint8_t byte = b[pos++];
        length = (length << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            break;
    }
    d.body = pos;
    // The end is clipped to the buffer, so a descriptor claiming more than was read still parses
    // up to what is there.
    d.end = std::min(pos + length, b.size());
    return d;
}

std::optional<Descriptor> findDescriptor(const std::vector<uint8_t>& b, size_t from, size_t to, uint8_t tag)
{
    while (from < to) {
        const auto d = descriptorAt(b, from);
        if (!d || d->end <= from)
            return std::nullopt;
        if (d->tag == tag)
            return d;
        from = d->end;
    }
    return std::nullopt;
}

class BitReader {
public:
    BitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    std::optional<uint32_t> bits(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++m_pos) {
            if (m_pos / 8 >= m_size)
                return std::nullopt;
            value = (value << 1) | ((m_data[m_pos / 8] >> (7 - m_pos % 8)) & 1);
        }
        return value;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Channels of an AudioSpecificConfig's channel configuration (0 = described elsewhere).
std::optional<int> channelsOfConfiguration(uint32_t configuration)
{
    // Configurations whose entry is 0 name no fixed layout here and give nullopt.
    static constexpr int kChannels[16] = {0, 1, 2, 3, 4, 5, 6, 8, 0, 0, 0, 7, 8, 24, 8, 0};
    if (configuration >= 16 || kChannels[configuration] == 0)
        return std::nullopt;
    return kChannels[configuration];
}

std::optional<int> channelsOfAudioSpecificConfig(const uint8_t* data, size_t size)
{
    constexpr uint32_t kObjectTypeEscape = 31;
    constexpr uint32_t kFrequencyEscape = 15;
    constexpr uint32_t kParametricStereo = 29;
    BitReader r(data, size);
    auto objectType = r.bits(5);
    // Object type 31 is an escape: six more bits give 32 plus their value.
    if (objectType && *objectType == kObjectTypeEscape) {
        const auto extended = r.bits(6);
        objectType = extended ? std::optional<uint32_t>(32 + *extended) : std::nullopt;
    }
    const auto frequencyIndex = r.bits(4);
    // Frequency index 15 means a 24-bit explicit frequency follows, which must be present though
    // its value is unused.
    if (!objectType || !frequencyIndex || (*frequencyIndex == kFrequencyEscape && !r.bits(24)))
        return std::nullopt;
    const auto configuration = r.bits(4);
    if (!configuration)
        return std::nullopt;
    // Parametric stereo decodes a mono core into two channels.
    if (*objectType == kParametricStereo && *configuration == 1)
        return 2;
    // The bytes 0x12 0x10 read as object type 2, frequency index 4 and configuration 2, giving 2
    // channels.
    return channelsOfConfiguration(*configuration);
}

Mp4AudioFacts factsOfEsds(const ReadAt& read, const Box& esds)
{
    Mp4AudioFacts facts;
    constexpr uint8_t kEsDescriptor = 3, kDecoderConfig = 4, kDecoderSpecificInfo = 5;
    constexpr size_t kDecoderConfigFixedBytes = 13;
    const uint64_t length = std::min<uint64_t>(esds.end - esds.body, kMaxEsdsBytes);
    const std::vector<uint8_t> b = read(esds.body, static_cast<size_t>(length));
    const auto es = findDescriptor(b, 4, b.size(), kEsDescriptor); // after version and flags
    if (!es || es->body + 3 > es->end)
        return facts;
    // The flag byte follows two bytes of the ES descriptor body; its bits say which optional
    // fields come before the decoder configuration.
    const uint8_t flags = b[es->body + 2];
    size_t pos = es->body + 3;
    if (flags & 0x80) // depends on another stream
        pos += 2;
    // The URL field is a length byte followed by that many bytes.
    if ((flags & 0x40) && pos < es->end) // URL
        pos += 1 + b[pos];
    if (flags & 0x20) // OCR stream
        pos += 2;
    const auto config = findDescriptor(b, pos, es->end, kDecoderConfig);
    if (!config)
        return facts;
    // Object type, stream type, buffer size (3 bytes), maximum and average bit rate.
    if (config->body + kDecoderConfigFixedBytes <= config->end) {
        facts.objectType = b[config->body];
        const uint32_t average = be32(b.data() + config->body + 9);
        if (average > 0)
            facts.averageBitRate = static_cast<int>(std::min<uint32_t>(average, INT32_MAX));
    }
    const auto info = findDescriptor(b, config->body + kDecoderConfigFixedBytes, config->end, kDecoderSpecificInfo);
    if (info && info->body < info->end)
        facts.channels = channelsOfAudioSpecificConfig(b.data() + info->body, info->end - info->body);
    return facts;
}

bool isSoundTrack(const ReadAt& read, const Box& mdia)
{
    const auto hdlr = child(read, mdia, "hdlr");
    if (!hdlr)
        return false;
    const std::vector<uint8_t> h = read(hdlr->body, 12); // version/flags, pre-defined, handler type
    return h.size() == 12 && std::memcmp(h.data() + 8, "soun", 4) == 0;
}

std::optional<Mp4AudioFacts> factsOfTrack(const ReadAt& read, const Box& trak)
{
    const auto mdia = child(read, trak, "mdia");
    if (!mdia || !isSoundTrack(read, *mdia))
        return std::nullopt;
    const auto minf = child(read, *mdia, "minf");
    const auto stbl = minf ? child(read, *minf, "stbl") : std::nullopt;
    const auto stsd = stbl ? child(read, *stbl, "stsd") : std::nullopt;
    // The sample description: version/flags and entry count, then the first entry.
    const auto entry = stsd ? boxAt(read, stsd->body + 8, stsd->end) : std::nullopt;
    if (!entry || std::memcmp(entry->type, "mp4a", 4) != 0)
        return std::nullopt;
    // The audio sample entry has 28 bytes; QuickTime's versions 1 and 2 append 16 or 36 more.
    const std::vector<uint8_t> e = read(entry->body, 28);
    if (e.size() < 28)
        return std::nullopt;
    // Bytes 8 and 9 of the entry body hold the version; for version 1 the esds search starts 44
    // bytes into the body, for version 2 at 64.
    const int version = (e[8] << 8) | e[9];
    const uint64_t extra = version == 1 ? 16 : version == 2 ? 36 : 0;
    const auto esds = child(read, *entry, "esds", 28 + extra);
    // A sound track with mp4a but no esds still yields empty facts, and that ends the track search
    // in mp4AudioFacts.
    return esds ? factsOfEsds(read, *esds) : Mp4AudioFacts {};
}

} // namespace

Mp4AudioFacts mp4AudioFacts(const ReadAt& read, uint64_t fileSize)
{
    const auto moov = children(read, 0, fileSize, "moov");
    if (moov.empty())
        return {};
    // Only the first moov is searched; tracks that are not sound or not mp4a are passed over.
    for (const Box& trak : children(read, moov.front().body, moov.front().end, "trak"))
        if (const auto facts = factsOfTrack(read, trak))
            return *facts;
    return {};
}

std::optional<int> mp4AacChannels(const ReadAt& read, uint64_t fileSize)
{
    return mp4AudioFacts(read, fileSize).channels;
}

} // namespace rh
