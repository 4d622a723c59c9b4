#include "core/audio/MP3FileInfo.h"

#include "core/audio/Id3File.h"
#include "core/audio/MpegFrame.h"
#include "core/audio/XingHeader.h"
#include "core/tagwrite/Mp3Layout.h"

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

// LAME's "Info" frame of a CBR file may be coded at another rate than the stream (a 128 kbit/s
// file whose first frame says 64): the frame after it carries the stream's rate.
std::optional<int32_t> rateAfterInfoFrame(std::string_view bytes, const MpegFrameAt& info, size_t audioEnd)
{
    const size_t next = info.offset + static_cast<size_t>(info.frame.bytes);
    if (info.frame.bytes <= 0 || next + 4 > audioEnd)
        return std::nullopt;
    uint32_t header = 0;
    for (size_t i = 0; i < 4; ++i)
        header = (header << 8) | static_cast<uint8_t>(bytes[next + i]);
    const auto frame = parseMpegFrameHeader(header);
    if (!frame || frame->version != info.frame.version || frame->layer != info.frame.layer
        || frame->sampleRate != info.frame.sampleRate)
        return std::nullopt;
    return frame->bitRate;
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
    // Which files hold MPEG audio is the tag writer's rule too (Mp3Layout): a file this reads
    // is never refused there as one without audio, nor the other way round.
    const Mp3_Headerinfo* info = tag.GetMp3HeaderInfo();
    const Mp3Layout layout = mp3LayoutOf(bytes);
    if (!layout.isMpeg) {
        clear();
        return false;
    }
    const size_t audioStart = static_cast<size_t>(layout.audioStart);
    const size_t audioEnd = static_cast<size_t>(layout.audioEnd);
    const auto first = findMpegFrames(bytes, audioStart, audioEnd, kFrameSearchBytes, 2);
    if (!first) {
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
            else if (const auto rate = xing->isVbr ? std::nullopt : rateAfterInfoFrame(bytes, *first, audioEnd))
                m_bitRate = *rate;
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
