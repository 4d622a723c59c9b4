#include "core/audio/MP3FileInfo.h"

#include "core/audio/Id3File.h"
#include "core/audio/XingHeader.h"

#include <id3/tag.h>

namespace rh {
namespace {

const char* layerName(Mpeg_Layers l)
{
    switch (l) {
    case MPEGLAYER_UNDEFINED: return "UNDEFINED";
    case MPEGLAYER_III: return "Layer III";
    case MPEGLAYER_II: return "Layer II";
    case MPEGLAYER_I: return "Layer I";
    default: return "";
    }
}

const char* versionName(Mpeg_Version v)
{
    switch (v) {
    case MPEGVERSION_2_5: return "MPEG 2.5";
    case MPEGVERSION_2: return "MPEG 2";
    case MPEGVERSION_1: return "MPEG 1";
    default: return ""; // reserved
    }
}

const char* channelName(Mp3_ChannelMode c)
{
    switch (c) {
    case MP3CHANNELMODE_STEREO: return "Stereo";
    case MP3CHANNELMODE_JOINT_STEREO: return "Joint Stereo";
    case MP3CHANNELMODE_DUAL_CHANNEL: return "Dual Channel";
    case MP3CHANNELMODE_SINGLE_CHANNEL: return "Single Channel";
    default: return "";
    }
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
    m_fileSize = static_cast<int32_t>(file.bytes().size());

    const Mp3_Headerinfo* info = tag.GetMp3HeaderInfo();
    if (!info) {
        clear();
        return false;
    }
    m_bitRate = static_cast<int32_t>(info->bitrate);
    m_averageBitRate = static_cast<int32_t>(info->vbr_bitrate);
    m_sampleRate = static_cast<int32_t>(info->frequency);
    m_playingTime = static_cast<int32_t>(info->time);

    // The average bit rate and the playing time of a VBR file come from its Xing header, read
    // by our own code: id3lib divides by 144 for every MPEG version (halving the rate and doubling
    // the time of MPEG-2 and 2.5 files), and it misses the header altogether behind a large tag
    // (an embedded cover), reporting the first frame's rate and a wrong length.
    const size_t audioStart = std::min(file.id3v2Size(), file.bytes().size());
    if (const auto xing = readXingHeader(file.bytes(), audioStart); xing && xing->isVbr) {
        if (const auto v = vbrFigures(*xing, file.bytes().size() - audioStart)) {
            m_averageBitRate = v->averageBitRate;
            m_playingTime = v->seconds;
        }
    }

    m_bitRateKbit = (m_averageBitRate >= 1 ? m_averageBitRate : m_bitRate) / 1000;
    m_layer = layerName(info->layer);
    m_version = versionName(info->version);
    m_channel = channelName(info->channelmode);
    return true;
}

} // namespace rh
