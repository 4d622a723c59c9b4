// rillenhof-cli probe DATEI…: what the audio readers find in each file, one tab-separated
// line per file: path, type, version, channels, bit rate, sample rate, length, VBR, title,
// artist, album, year, track, genre, comment. A value the file did not deliver stays empty.
#include "cli/Command.h"
#include "core/audio/ShellInfo.h"
#include "core/audio/Util_WAV.h"
#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/fileops/PathKind.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

enum Field { TYPE, VERSION, KANAL, BITRATE, SAMPLERATE, LAENGE, VBR, TITEL, INTERPRET, ALBUM, JAHR, TRACK, GENRE,
             KOMMENTAR, FIELD_COUNT };
using Line = std::array<std::string, FIELD_COUNT>;

bool isExt(const std::string& ext, std::string_view wanted)
{
    return rh::compareNoCaseAZ(ext, wanted) == 0;
}

// Tabs and line breaks inside a value would break the line layout.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

template <typename T>
std::string text(const std::optional<T>& value)
{
    if (!value)
        return {};
    if constexpr (std::is_same_v<T, std::string>)
        return *value;
    else
        return std::to_string(*value);
}

bool probeWav(const std::string& path, Line& line)
{
    WavInfo wav;
    if (!CUtil_WAV::read(path, wav))
        return false;
    line[VERSION] = wav.version;
    line[KANAL] = wav.channelText;
    line[BITRATE] = std::to_string(wav.bitRate);
    line[SAMPLERATE] = std::to_string(wav.sampleRate);
    line[LAENGE] = std::to_string(wav.lengthSeconds);
    line[VBR] = "0";
    return true;
}

void probeShell(const std::string& path, Line& line)
{
    CShellInfo shell;
    shell.read(path); // nothing delivered: the record keeps its directory data
    line[VERSION] = text(shell.m_strVersion);
    line[KANAL] = text(shell.m_strKanal);
    line[BITRATE] = text(shell.m_nBitRate);
    line[SAMPLERATE] = text(shell.m_nSampleRate);
    line[LAENGE] = text(shell.m_nLaenge);
    line[VBR] = text(shell.m_bVBR);
    line[TITEL] = text(shell.m_strTitel);
    line[INTERPRET] = text(shell.m_strInterpret);
    line[ALBUM] = text(shell.m_strAlbum);
    line[JAHR] = text(shell.m_nJahr);
    line[TRACK] = text(shell.m_nTrack);
    line[GENRE] = text(shell.m_strGenre);
    line[KOMMENTAR] = text(shell.m_strKommentar);
}

// Fills the line by the file's extension; false when the file cannot be read.
bool probe(const std::string& path, Line& line)
{
    const std::string ext = rh::SplitPath::of(path).ext;
    if (isExt(ext, ".WAV")) {
        line[TYPE] = "WAV";
        return probeWav(path, line);
    }
    if (isExt(ext, ".WMA") || isExt(ext, ".M4A")) {
        line[TYPE] = isExt(ext, ".WMA") ? "WMA" : "M4A";
        probeShell(path, line);
    } else if (isExt(ext, ".MIDI") || isExt(ext, ".MID")) {
        line[TYPE] = "MIDI";
        line[VERSION] = isExt(ext, ".MIDI") ? "MIDI" : "MID";
    } else if (isExt(ext, ".MP3")) {
        line[TYPE] = "MP3";
    } else {
        line[TYPE] = "UNBEKANNT";
    }
    return true;
}

int runProbe(const rhcli::Args& args)
{
    if (args.empty())
        return rhcli::fail("Aufruf: rillenhof-cli probe DATEI...");
    int result = 0;
    for (const std::string& path : args) {
        Line line;
        if (rh::pathKind(path) != rh::PATH_FILE)
            result = rhcli::fail("Die Datei \"" + path + "\" existiert nicht.");
        else if (!probe(path, line))
            result = rhcli::fail("Die Datei \"" + path + "\" konnte nicht eingelesen werden.");
        else {
            std::string out = escaped(path);
            for (const std::string& value : line)
                out += "\t" + escaped(value);
            std::printf("%s\n", out.c_str());
        }
    }
    return result;
}

const rhcli::Registration reg {"probe", "probe DATEI...",
                               "technische Daten und Tags von WAV-, WMA- und M4A-Dateien (tabulatorgetrennt)",
                               &runProbe};

} // namespace
