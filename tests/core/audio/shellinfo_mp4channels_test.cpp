// The AAC channel count from an MP4 file's decoder configuration, on box trees built by hand.
#include "core/audio/Mp4AacChannels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Big-endian four bytes, as MP4 box sizes are written: be32(300) gives the bytes 00 00 01 2C.
std::string be32(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The 32-bit size counts the 8 header bytes as well as the body, so box("ftyp", "M4A ") is 12
// bytes long and says 12.
std::string box(const std::string& type, const std::string& body)
{
    return be32(static_cast<uint32_t>(8 + body.size())) + type + body;
}

// A descriptor with its length written in four 7-bit groups, as ffmpeg does.
std::string descriptor(uint8_t tag, const std::string& body)
{
    // For a 300-byte body the length bytes are 80 80 82 2C: the first three carry the continuation
    // bit 0x80, and only the last has it clear.
    const auto n = static_cast<uint32_t>(body.size());
    return std::string {static_cast<char>(tag), static_cast<char>(0x80 | (n >> 21)), static_cast<char>(0x80 | (n >> 14)),
                        static_cast<char>(0x80 | (n >> 7)), static_cast<char>(n & 0x7F)}
        + body;
}

// AudioSpecificConfig: object type (5 bits), frequency index (4), channel configuration (4).
std::string audioConfig(unsigned objectType, unsigned configuration)
{
    // Bits 15 to 11 take the object type, 10 to 7 the frequency index 4, and 6 to 3 the channel
    // configuration; the low three stay zero. audioConfig(2, 6) gives 0x1230, the bytes 12 30.
    const unsigned bits = (objectType << 11) | (4u << 7) | (configuration << 3);
    return {static_cast<char>(bits >> 8), static_cast<char>(bits & 0xFF)};
}

std::string esds(const std::string& config)
{
    // The two given bytes and 11 zero bytes (buffer size, maximum and average rate) fill the fixed
    // part of the decoder configuration, and the decoder specific info with tag 5 comes after it.
    const std::string decoderConfig = descriptor(4, std::string("\x40\x15", 2) + std::string(11, '\0')
                                                        + descriptor(5, config));
    // Four zero bytes of version and flags, then the descriptor with tag 3, whose three zero bytes
    // stand before the nested decoder configuration.
    return box("esds", std::string(4, '\0') + descriptor(3, std::string(3, '\0') + decoderConfig));
}

std::string mp4a(const std::string& esdsBox, uint16_t version = 0)
{
    // The 28 bytes of an audio sample entry, zero except for the fields set below.
    std::string entry(28, '\0');
    entry[7] = 1;                                 // data reference index
    entry[8] = static_cast<char>(version >> 8);   // QuickTime sound description version
    entry[9] = static_cast<char>(version & 0xFF);
    entry[17] = 2;                                // the sample entry's own count: always 2
    // Version 1 puts 16 more bytes before the esds box, which the reader has to step over to find
    // it.
    if (version == 1)
        entry += std::string(16, '\0');
    return box("mp4a", entry + esdsBox);
}

std::string track(const std::string& handler, const std::string& sampleEntry)
{
    // The handler type sits after 8 zero bytes and decides whether the track counts as sound, as
    // the "vide" case shows.
    const std::string hdlr = box("hdlr", std::string(8, '\0') + handler + std::string(12, '\0'));
    // The stsd box has zero version and flags, an entry count of 1 and then the single sample
    // entry.
    const std::string stsd = box("stsd", std::string(4, '\0') + be32(1) + sampleEntry);
    // tkhd and mdhd are only zero-filled, giving the path trak/mdia/minf/stbl/stsd its surrounding
    // boxes.
    return box("trak", box("tkhd", std::string(84, '\0'))
                           + box("mdia", box("mdhd", std::string(24, '\0')) + hdlr
                                             + box("minf", box("stbl", stsd))));
}

std::string moovBody(const std::string& tracks)
{
    return box("mvhd", std::string(100, '\0')) + tracks;
}

std::string file(const std::string& tracks)
{
    // The mdat follows moov, so moov is never the last box of the file.
    return box("ftyp", "M4A ") + box("moov", moovBody(tracks)) + box("mdat", std::string(64, '\0'));
}

std::optional<int> channels(const std::string& bytes)
{
    // Like a file, a read returns fewer bytes near the end and none from the size onward; the
    // reader gets the total length separately.
    const rh::ReadAt read = [&bytes](uint64_t offset, size_t length) {
        if (offset >= bytes.size())
            return std::vector<uint8_t> {};
        const auto end = bytes.begin() + static_cast<ptrdiff_t>(std::min<uint64_t>(offset + length, bytes.size()));
        return std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(offset), end);
    };
    return rh::mp4AacChannels(read, bytes.size());
}

} // namespace

TEST(Mp4AacChannels, FromTheDecoderConfiguration)
{
    // The expected counts are not the configuration numbers themselves: configuration 7 gives 8
    // channels, and object type 29 on a mono core gives 2. The 6 channels also differ from the
    // sample entry's fixed count of 2.
    const std::string sixChannels = track("soun", mp4a(esds(audioConfig(2, 6))));
    const struct {
        const char* name;
        std::string bytes;
        std::optional<int> channels;
    } cases[] = {
        {"5.1", file(sixChannels), 6},
        {"mono", file(track("soun", mp4a(esds(audioConfig(2, 1))))), 1},
        {"7.1 is configuration 7", file(track("soun", mp4a(esds(audioConfig(2, 7))))), 8},
        {"parametric stereo on a mono core", file(track("soun", mp4a(esds(audioConfig(29, 1))))), 2},
        {"QuickTime sound description version 1", file(track("soun", mp4a(esds(audioConfig(2, 6)), 1))), 6},
        {"the sound track after a video track",
         file(track("vide", mp4a(esds(audioConfig(2, 1)))) + sixChannels), 6},
        {"layout given elsewhere (configuration 0)", file(track("soun", mp4a(esds(audioConfig(2, 0))))), {}},
        {"not AAC", file(track("soun", box("alac", std::string(28, '\0')))), {}},
        {"no decoder specific info", file(track("soun", mp4a(box("esds", std::string(4, '\0'))))), {}},
        {"no moov", box("ftyp", "M4A ") + box("mdat", ""), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(channels(c.bytes), c.channels) << c.name;
}

TEST(Mp4AacChannels, CutAndOversizedBoxesGiveNothing)
{
    const std::string sixChannels = track("soun", mp4a(esds(audioConfig(2, 6))));
    const std::string good = file(sixChannels);
    // The uncut file must give 6, or the loop over the cuts proves nothing.
    ASSERT_EQ(channels(good), 6);
    // Every cut of the file: no read past the end, and no count from half a configuration.
    for (size_t length = 0; length < good.size(); ++length) {
        const auto result = channels(good.substr(0, length));
        EXPECT_TRUE(!result || *result == 6) << length;
    }
    // A moov claiming 2^64-1 bytes through the 64-bit size field.
    const std::string huge = box("ftyp", "M4A ") + be32(1) + "moov" + std::string(8, '\xFF') + moovBody(sixChannels);
    // A size field of 1 means a 64-bit size follows the type. All 0xFF bytes claim far more than
    // the file holds, and the reader must answer with nothing.
    EXPECT_FALSE(channels(huge));
}
