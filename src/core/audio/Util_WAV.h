#pragma once
// Technical data of WAV files, read from the RIFF header: the "fmt " chunk and the size of
// the "data" chunk. Only a few small reads near the chunk headers; the audio is never read.
#include <cstddef>
#include <cstdint>
#include <string>

// What the WAV reader gives the record (the record field each value goes to in brackets).
struct WavInfo {
    std::string version;         // codec name of the format tag, empty when unknown (version())
    std::string channelText;     // "Mono", "Stereo" or "6 Kanäle " (kanal())
    uint32_t bitRate = 0;        // channels × bits per sample × sample rate / 1000 (m_nBitRate)
    uint32_t sampleRate = 0;     // Hz (m_nSampleRate)
    uint32_t lengthSeconds = 0;  // audio bytes / average bytes per second, rounded (m_nLaenge)

    // The header values behind them.
    uint16_t formatTag = 0;      // for WAVE_FORMAT_EXTENSIBLE the tag of its sub-format
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;  // 0 when the format chunk is too short to hold it
    uint32_t avgBytesPerSec = 0;
    uint64_t dataBytes = 0;      // audio bytes present in the file (a cut recording counts what is there)
};

class CUtil_WAV {
public:
    // Reads a WAV file (native path). False when it is no RIFF/RF64/BW64 "WAVE" file or has no
    // usable "fmt " chunk; the caller then lists the file as unreadable.
    static bool read(const std::string& path, WavInfo& info);
    // The same for a file image in memory.
    static bool read(const uint8_t* data, size_t size, WavInfo& info);

    // "Mono" (text 304), "Stereo" (305), otherwise "%d Kanäle " (306) with the count.
    static std::string channelText(unsigned channels);
};
