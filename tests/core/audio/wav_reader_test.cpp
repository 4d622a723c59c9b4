/*
 * Tests CUtil_WAV::read on WAVE headers built byte by byte, on files made by sox and on a sparse 5
 * GiB RF64 file, and checks the codec name table. The helpers nest: le16, le32 and le64 make
 * fields, fmtBody and extensibleBody make format bodies, chunk wraps a body in id, size and pad
 * byte, and wave adds the RIFF, RF64 or BW64 header. Each hand-made case states the version text,
 * channel text, bit rate in kbit/s, sample rate and length in whole seconds.
 */
#include "core/audio/Util_WAV.h"
#include "core/audio/WavCodecTable.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

std::string le16(uint16_t v)
{
    // Little-endian, low byte first: le16(0x1234) gives 34 12.
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string le32(uint32_t v)
{
    return le16(static_cast<uint16_t>(v & 0xFFFF)) + le16(static_cast<uint16_t>(v >> 16));
}
std::string le64(uint64_t v)
{
    return le32(static_cast<uint32_t>(v)) + le32(static_cast<uint32_t>(v >> 32));
}

// A chunk with its pad byte; `declared` overrides the size written in the header.
std::string chunk(const std::string& id, const std::string& body, std::optional<uint32_t> declared = {})
{
    // declared changes only the size in the header; the body is written in full either way.
    std::string c = id + le32(declared.value_or(static_cast<uint32_t>(body.size()))) + body;
    // The pad byte keeps the next chunk at an even offset and is not counted in the size.
    if (body.size() % 2)
        c.push_back('\0');
    return c;
}

// The 16-byte format of a PCM-like stream: byte rate and block alignment follow from the rest.
std::string fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits)
{
    // One byte per 8 bits per channel: mono 8-bit gives 1 and 8000 bytes per second. Mono 4-bit
    // gives a block of 0 and so a byte rate of 0.
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
}

// WAVE_FORMAT_EXTENSIBLE around a sub-format tag; `baseGuid` false gives a vendor GUID.
std::string extensibleBody(uint16_t subTag, bool baseGuid)
{
    const std::string tail = baseGuid ? std::string("\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 12)
                                      : std::string("\x12\x34\x56\x78\x9A\xBC\xDE\xF0\x11\x22\x33\x44", 12);
    // After the 16-byte format come an extension size of 22, 24 valid bits, a channel mask and a
    // 16-byte sub-format GUID, whose first four bytes carry subTag.
    return fmtBody(0xFFFE, 2, 48000, 24) + le16(22) + le16(24) + le32(3) + le32(subTag)
        + tail;
}

std::string wave(const std::string& chunks, const std::string& form = "RIFF")
{
    // The RIFF size counts "WAVE" and the chunks but not the first 8 bytes.
    return form + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::optional<WavInfo> readBytes(const std::string& bytes)
{
    WavInfo info;
    // nullopt when the reader refuses the bytes, so the refused cases can test for it directly.
    if (!CUtil_WAV::read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), info))
        return std::nullopt;
    return info;
}

const std::string kMono8k = fmtBody(1, 1, 8000, 8); // 8000 bytes per second

} // namespace

TEST(WavReader, HeadersMadeByHand)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* version;
        const char* channels;
        uint32_t bitRate, sampleRate, seconds;
    };
    // The ds64 body holds a RIFF size of 0, a data size of 8000, a sample count of 0 and an empty
    // table, so only its data size matters.
    const std::string ds64 = le64(0) + le64(8000) + le64(0) + le32(0); // 8000 audio bytes
    const Case cases[] = {
        {"3.5 s rounds up", wave(chunk("fmt ", kMono8k) + chunk("data", std::string(28000, '\0'))), "PCM", "Mono",
         64, 8000, 4},
        {"3.49 s rounds down", wave(chunk("fmt ", kMono8k) + chunk("data", std::string(27920, '\0'))), "PCM", "Mono",
         64, 8000, 3},
        {"format after data", wave(chunk("data", std::string(16000, '\0')) + chunk("fmt ", kMono8k)), "PCM", "Mono",
         64, 8000, 2},
        {"odd chunk with pad byte first",
         wave(chunk("junk", "abc") + chunk("fmt ", kMono8k) + chunk("data", std::string(8000, '\0'))), "PCM", "Mono",
         64, 8000, 1},
        {"tag 0x11 listed twice", wave(chunk("fmt ", fmtBody(0x11, 1, 8000, 4))), "IMA_ADPCM", "Mono", 32, 8000, 0},
        {"tag not in the table", wave(chunk("fmt ", fmtBody(0x1234, 2, 8000, 8))), "", "Stereo", 128, 8000, 0},
        {"six channels", wave(chunk("fmt ", fmtBody(1, 6, 8000, 8))), "PCM", "6 Kanäle ", 384, 8000, 0},
        {"extensible PCM", wave(chunk("fmt ", extensibleBody(1, true))), "PCM", "Stereo", 2304, 48000, 0},
        {"extensible float", wave(chunk("fmt ", extensibleBody(3, true))), "IEEE_FLOAT", "Stereo", 2304, 48000, 0},
        {"extensible with a vendor GUID", wave(chunk("fmt ", extensibleBody(1, false))), "", "Stereo", 2304, 48000,
         0},
        {"data chunk longer than the file",
         wave(chunk("fmt ", kMono8k) + chunk("data", std::string(16000, '\0'), 0x7FFFFFF0)), "PCM", "Mono", 64, 8000,
         2},
        {"RF64 sizes from ds64",
         wave(chunk("ds64", ds64) + chunk("fmt ", kMono8k) + chunk("data", std::string(24000, '\0'), 0xFFFFFFFF),
              "RF64"),
         "PCM", "Mono", 64, 8000, 1},
        {"RF64 without ds64 takes what is there",
         wave(chunk("fmt ", kMono8k) + chunk("data", std::string(24000, '\0'), 0xFFFFFFFF), "BW64"), "PCM", "Mono",
         64, 8000, 3},
        {"14-byte format has no bits per sample",
         wave(chunk("fmt ", kMono8k.substr(0, 14)) + chunk("data", std::string(8000, '\0'))), "PCM", "Mono", 0, 8000,
         1},
        {"no data chunk", wave(chunk("fmt ", kMono8k)), "PCM", "Mono", 64, 8000, 0},
        {"byte rate 0", wave(chunk("fmt ", le16(1) + le16(1) + le32(8000) + le32(0) + le16(1) + le16(8))
                             + chunk("data", std::string(100, '\0'))),
         "PCM", "Mono", 64, 8000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = readBytes(c.bytes);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->version, c.version);
        EXPECT_EQ(info->channelText, c.channels);
        EXPECT_EQ(info->bitRate, c.bitRate);
        EXPECT_EQ(info->sampleRate, c.sampleRate);
        EXPECT_EQ(info->lengthSeconds, c.seconds);
    }
}

TEST(WavReader, FilesWithoutAnAudioFormatAreRefused)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"RIFF header only", "RIFF" + le32(4)},
        {"no format chunk", wave(chunk("data", std::string(100, '\0')))},
        {"two-byte format chunk", wave(chunk("fmt ", le16(0xFFFF)) + chunk("data", ""))},
        {"format chunk cut by the end of the file", wave(chunk("fmt ", kMono8k)).substr(0, 30)},
        {"an AVI file", "RIFF" + le32(100) + "AVI " + chunk("fmt ", kMono8k)},
        {"a huge chunk hides the format", wave(chunk("LIST", "INFO", 0xFFFFFFFF) + chunk("fmt ", kMono8k))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(readBytes(c.bytes)) << c.name;
}

TEST(WavReader, CodecTableKeepsTheLastMatch)
{
    // 0xFFFE, the extensible tag, has no name of its own and gives an empty text, while 0x0000 has
    // an entry.
    EXPECT_EQ(rh::wavCodecTable().size(), 134u);
    EXPECT_EQ(rh::wavCodecName(0x0000), "UNKNOWN");
    EXPECT_EQ(rh::wavCodecName(0x0011), "IMA_ADPCM");
    EXPECT_EQ(rh::wavCodecName(0x0055), "MPEGLAYER3");
    EXPECT_EQ(rh::wavCodecName(0x2000), "DVM");
    EXPECT_EQ(rh::wavCodecName(0xFFFE), "");
}

TEST(WavReader, FilesMadeBySox)
{
    rhtest::TempDir dir;
    WavInfo info;
    // 44100 Hz stereo 16-bit gives 1411 kbit/s, and 3.5 s round to 4.
    ASSERT_TRUE(CUtil_WAV::read(rhtest::makeWav(dir, "cd.wav", 3.5), info));
    EXPECT_EQ(info.version, "PCM");
    EXPECT_EQ(info.channelText, "Stereo");
    EXPECT_EQ(info.bitRate, 1411u);
    EXPECT_EQ(info.sampleRate, 44100u);
    EXPECT_EQ(info.lengthSeconds, 4u);

    // sox writes WAVE_FORMAT_EXTENSIBLE for more than two channels.
    ASSERT_TRUE(CUtil_WAV::read(rhtest::makeWav(dir, "six.wav", 1.0, {"-c", "6"}), info));
    EXPECT_EQ(info.channelText, "6 Kanäle ");
    // For the extensible file sox writes, the version comes from the sub-format.
    EXPECT_EQ(info.version, "PCM");

    ASSERT_TRUE(CUtil_WAV::read(rhtest::makeWav(dir, "ima.wav", 2.0, {"-r", "8000", "-c", "1", "-e", "ima-adpcm"}),
                                info));
    EXPECT_EQ(info.version, "IMA_ADPCM");
    // With IMA ADPCM the length comes from the header's byte rate, not from samples × bits.
    EXPECT_EQ(info.lengthSeconds, 2u);

    EXPECT_FALSE(CUtil_WAV::read(dir.file("missing.wav"), info));
    // A missing path and a folder are both refused, and the same info object is reused across all
    // reads.
    EXPECT_FALSE(CUtil_WAV::read(dir.str(), info)); // a folder
}

TEST(WavReader, SizesBeyondFourGigabytes)
{
    // A sparse 5 GiB RF64 file: the real data size only fits the ds64 chunk.
    rhtest::TempDir dir;
    // 5 << 30 is 5,368,709,120 bytes, too large for a 32-bit size, so the RIFF and data sizes say
    // 0xFFFFFFFF.
    const uint64_t dataBytes = 5ull << 30;
    const std::string cd = fmtBody(1, 2, 44100, 16); // 176,400 bytes per second
    const std::string header = "RF64" + le32(0xFFFFFFFF) + "WAVE" + chunk("ds64", le64(0) + le64(dataBytes) + le64(0) + le32(0))
        + chunk("fmt ", cd) + "data" + le32(0xFFFFFFFF);
    const std::string path = dir.write("big.wav", header);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // ftruncate extends the file to the header plus the data size, leaving the data as a hole.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(header.size() + dataBytes)), 0);
    ::close(fd);

    WavInfo info;
    ASSERT_TRUE(CUtil_WAV::read(path, info));
    EXPECT_EQ(info.dataBytes, dataBytes);
    // 5,368,709,120 / 176,400 = 30,434.86, which rounds to 30435.
    EXPECT_EQ(info.lengthSeconds, 30435u); // 30,434.86 s
}
