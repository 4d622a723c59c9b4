#pragma once
// Tag texts and technical data of WMA and M4A files (and the four texts of MP3 files for the
// "Umlautkorrektur"), read with TagLib. Each value carries whether the file delivered it:
// only delivered values replace what the record already holds.
#include <optional>
#include <string>
#include <string_view>

class CShellInfo {
public:
    // Reads a file (native path). False when the file cannot be opened or parsed; nothing is
    // delivered then. Title, artist, album and comment are always asked for; the other values
    // only for ".WMA" and ".M4A" files (case ignored).
    bool read(const std::string& path);
    // The same for an MP3 file whose bytes are in memory: its four texts.
    bool readMp3(std::string_view bytes, const std::string& path);

    // True when at least one value was delivered.
    bool deliveredAny() const;

    std::optional<std::string> m_strTitel;
    std::optional<std::string> m_strInterpret;
    std::optional<std::string> m_strAlbum;
    std::optional<std::string> m_strKommentar;
    std::optional<std::string> m_strGenre;
    std::optional<std::string> m_strVersion; // codec description, e.g. "Windows Media Audio V8", "AAC"
    std::optional<int> m_nJahr;
    std::optional<int> m_nTrack;
    std::optional<int> m_nLaenge;            // seconds, cut (not rounded)
    std::optional<int> m_nBitRate;           // kbit/s
    std::optional<int> m_nSampleRate;        // Hz
    std::optional<int> m_nKanaele;           // channel count
    std::optional<std::string> m_strKanal;   // "Mono", "Stereo" or "unbekannt", from the channel count
    std::optional<int> m_bVBR;               // -1 variable, 0 constant; only where the file says so

    // The channel text of a channel count: "Mono", "Stereo", otherwise "unbekannt".
    static std::string channelText(int channels);
};
