#include "core/audio/Id3File.h"

#include "core/audio/Id3RawTag.h"

#include <id3/readers.h>
#include <id3/tag.h>

#include <algorithm>

namespace rh {

size_t id3v2TagSize(std::string_view f, int& majorVersion)
{
    if (f.size() < 10 || f.substr(0, 3) != "ID3")
        return 0;
    const auto b = [&](size_t i) { return static_cast<uint8_t>(f[i]); };
    if ((b(6) | b(7) | b(8) | b(9)) & 0x80)
        return 0;
    majorVersion = b(3);
    const size_t body = (size_t(b(6)) << 21) | (size_t(b(7)) << 14) | (size_t(b(8)) << 7) | size_t(b(9));
    const bool footer = majorVersion == 4 && (b(5) & 0x10);
    return 10 + body + (footer ? 10 : 0);
}

Id3File::Id3File() = default;
Id3File::~Id3File() = default;

bool Id3File::open(const std::string& nativePath)
{
    if (!m_file.open(nativePath))
        return false;
    const std::string_view f = m_file.bytes();
    int major = 0;
    m_v2Size = id3v2TagSize(f, major);
    m_hasV2 = m_v2Size > 0;
    m_hasV1 = f.size() >= 128 && f.substr(f.size() - 128, 3) == "TAG";
    m_raw.reset();
    if (m_hasV2) {
        RawTagRead read = readRawTag(f.substr(0, std::min(m_v2Size, f.size())));
        // A frame cut short by the end of the tag still gives its texts (the writers read the
        // tag again and refuse such a tag).
        m_raw = read.tag ? std::move(read.tag) : std::move(read.cutTag);
    }
    const bool compressed = m_raw && hasCompressedFrame(*m_raw);
    m_withTagLib = m_hasV2 && (major >= 4 || compressed);

    m_tag = std::make_unique<ID3_Tag>();
    if (compressed) {
        // id3lib must not parse this tag at all: it sees only what follows it.
        const std::string_view rest = f.substr(std::min(m_v2Size, f.size()));
        ID3_MemoryReader reader(rest.data(), rest.size());
        m_tag->Link(reader, flags_t(ID3TT_LYRICS));
        return true;
    }
    ID3_MemoryReader reader(f.data(), f.size());
    // With both tags linked at once id3lib drops the high byte of every UTF-16 character of
    // the ID3v2 texts; so the ID3v2 tag is linked alone, and ID3v1 is read by our own code.
    const flags_t types = m_hasV2 ? flags_t(ID3TT_ID3V2 | ID3TT_LYRICS) : flags_t(ID3TT_ALL);
    m_tag->Link(reader, types);
    return true;
}

bool Id3File::hasLyrics3() const
{
    return m_tag && (m_tag->HasTagType(ID3TT_LYRICS3) || m_tag->HasTagType(ID3TT_LYRICS3V2));
}

} // namespace rh
