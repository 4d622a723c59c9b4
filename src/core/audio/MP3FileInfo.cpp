#include "core/audio/MP3FileInfo.h"

#include "core/audio/Id3File.h"
#include "core/audio/MpegFrame.h"
#include "core/audio/XingHeader.h"

#include <cmath>

#include <id3/tag.h>

namespace rh {
namespace {

// How far after the ID3v2 tag the first frame is looked for.
constexpr size_t kFrameSearchBytes = 256 * 1024;

const char* layerName(int layer)
{
    switch (layer) {
    case 3: return "Layer III";
    case 2: return "Layer II";
    case 1: return "Layer I";
    default: return "UNDEFINED";
    }
}

const char* layerName(Mpeg_Layers l)
{
    switch (l) {
    case MPEGLAYER_III: return layerName(3);
    case MPEGLAYER_II: return layerName(2);
    case MPEGLAYER_I: return layerName(1);
    case MPEGLAYER_UNDEFINED: return layerName(0);
    default: return "";
    }
}

const char* versionName(int version)
{
    switch (version) {
    case 25: return "MPEG 2.5";
    case 2: return "MPEG 2";
    case 1: return "MPEG 1";
    default: return ""; // reserved
    }
}

const char* versionName(Mpeg_Version v)
{
    switch (v) {
    case MPEGVERSION_2_5: return versionName(25);
    case MPEGVERSION_2: return versionName(2);
    case MPEGVERSION_1: return versionName(1);
    default: return versionName(0);
    }
}

const char* channelName(int mode)
{
    static const char* const kNames[4] = {"Stereo", "Joint Stereo", "Dual Channel", "Single Channel"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "";
}

const char* channelName(Mp3_ChannelMode c)
{
    switch (c) {
    case MP3CHANNELMODE_STEREO: return channelName(0);
    case MP3CHANNELMODE_JOINT_STEREO: return channelName(1);
    case MP3CHANNELMODE_DUAL_CHANNEL: return channelName(2);
    case MP3CHANNELMODE_SINGLE_CHANNEL: return channelName(3);
    default: return "";
    }
}

uint32_t le32(std::string_view s, size_t pos)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(s[pos + static_cast<size_t>(i)]);
    return v;
}

// Where the audio ends: before an ID3v1 tag and an APE tag at the end of the file.
size_t audioEndOf(std::string_view f, bool hasId3v1)
{
    size_t end = f.size();
    if (hasId3v1 && end >= 128)
        end -= 128;
    if (end >= 32 && f.substr(end - 32, 8) == "APETAGEX") {
        const uint32_t size = le32(f, end - 20); // items and footer
        const bool header = (le32(f, end - 12) & 0x80000000u) != 0;
        const uint64_t whole = uint64_t(size) + (header ? 32 : 0);
        if (whole <= end)
            end -= static_cast<size_t>(whole);
    }
    return end;
}

} // namespace

void MP3FileInfo::clear()
{
    if (!m_loaded)
        return;
    *this = MP3FileInfo();
    m_loaded = false;
}

bool MP3FileInfo::read(const std::string& fileName, Id3File& file)
{
    clear();
    m_loaded = true;
    m_fileName = fileName;
    ID3_Tag& tag = file.tag();
    m_hasLyrics3 = file.hasLyrics3();
    m_hasId3v1 = file.hasId3v1();
    m_hasId3v2 = file.hasId3v2();
    const std::string_view bytes = file.bytes();
    m_fileSize = static_cast<int32_t>(bytes.size());

    // Our own reading of the stream: the first frame that the next one confirms. Where id3lib
    // finds no header, a longer run of frames must confirm it (a file without audio stays
    // unreadable), and the header data are ours.
    const Mp3_Headerinfo* info = tag.GetMp3HeaderInfo();
    const size_t audioStart = std::min(file.id3v2Size(), bytes.size());
    const size_t audioEnd = std::max(audioStart, audioEndOf(bytes, m_hasId3v1));
    const auto first = findMpegFrames(bytes, audioStart, audioEnd, kFrameSearchBytes, info ? 2 : 3);
    if (!info && !first) {
        clear();
        return false;
    }
    if (info) {
        m_bitRate = static_cast<int32_t>(info->bitrate);
        m_sampleRate = static_cast<int32_t>(info->frequency);
        m_layer = layerName(info->layer);
        m_version = versionName(info->version);
        m_channel = channelName(info->channelmode);
    } else {
        m_bitRate = first->frame.bitRate;
        m_sampleRate = first->frame.sampleRate;
        m_layer = layerName(first->frame.layer);
        m_version = versionName(first->frame.version);
        m_channel = channelName(first->frame.channelMode);
    }

    // The playing time is never id3lib's (its frame size overflows; it divides by 144 for
    // every MPEG version): from the VBR header's frame count where there is one, else from the
    // audio bytes and the bit rate.
    const size_t framesStart = first ? first->offset : audioStart;
    const uint64_t audioBytes = audioEnd - framesStart;
    std::optional<VbrFigures> vbr;
    if (first) {
        if (const auto xing = readXingHeader(bytes, *first)) {
            vbr = vbrFigures(*xing, audioBytes);
            if (vbr && xing->isVbr)
                m_averageBitRate = vbr->averageBitRate;
        }
    }
    if (vbr) {
        m_playingTime = vbr->seconds;
    } else {
        const int32_t rate = first ? first->frame.bitRate : m_bitRate;
        m_playingTime = rate > 0 ? static_cast<int32_t>(std::llround(static_cast<double>(audioBytes) * 8.0 / rate)) : 0;
    }
    m_bitRateKbit = (m_averageBitRate >= 1 ? m_averageBitRate : m_bitRate) / 1000;
    return true;
}

} // namespace rh
