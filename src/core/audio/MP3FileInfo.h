#pragma once
// The technical data of an MP3 file (MPEG version, layer, bit rate, VBR, sample rate, channel
// mode, playing time, file size), turned into the texts the catalogue stores. The header data
// come from id3lib's analysis of the first frame, or from our own frame headers where id3lib
// finds none; the playing time and the average bit rate are always our own.
#include <cstdint>
#include <string>

namespace rh {

class Id3File;

class MP3FileInfo {
public:
    virtual ~MP3FileInfo() = default;

    // Takes over the header information of a linked file. False when neither the library nor
    // our own reading found MPEG frames (unopenable, empty, tags only): the file is unreadable.
    bool read(const std::string& fileName, Id3File& file);
    void clear();

    const std::string& fileName() const { return m_fileName; }
    bool isLoaded() const { return m_loaded; }
    bool hasLyrics3() const { return m_hasLyrics3; }
    bool hasId3v1() const { return m_hasId3v1; }
    bool hasId3v2() const { return m_hasId3v2; }
    int32_t fileSize() const { return m_fileSize; }
    int32_t bitRate() const { return m_bitRate; }               // bit/s of the first frame
    int32_t averageBitRate() const { return m_averageBitRate; } // bit/s, 0 without VBR header
    int32_t bitRateKbit() const { return m_bitRateKbit; }
    int32_t sampleRate() const { return m_sampleRate; }
    int32_t playingTime() const { return m_playingTime; }       // seconds
    const std::string& layerText() const { return m_layer; }
    const std::string& versionText() const { return m_version; }
    const std::string& channelText() const { return m_channel; }

private:
    std::string m_fileName;
    bool m_hasLyrics3 = false;
    bool m_hasId3v1 = false;
    bool m_hasId3v2 = false;
    int32_t m_fileSize = -1;
    int32_t m_bitRate = 0;
    int32_t m_averageBitRate = 0;
    int32_t m_bitRateKbit = 0;
    int32_t m_sampleRate = 0;
    int32_t m_playingTime = 0;
    std::string m_layer;
    std::string m_version;
    std::string m_channel;
    bool m_loaded = true;
};

} // namespace rh
