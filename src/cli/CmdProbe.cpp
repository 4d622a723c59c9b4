// rillenhof-cli probe DATEI…: what the audio readers find in each file, one tab-separated
// line per file: path, type, version, channels, bit rate, sample rate, length, VBR, title,
// artist, album, year, track, genre, comment. A value the file did not deliver stays empty.
// The files are read as the program reads them into a project (foreign formats in reader workers).
#include "cli/Command.h"
#include "core/audio/AudioRecordReader.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SettingsFile.h"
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

std::string number(int32_t value)
{
    return value == -1 ? std::string() : std::to_string(value);
}

// The record the program would make of the file; false when the file cannot be read.
bool probe(const std::string& path, Line& line)
{
    static const char* const kTypes[] = {"UNBEKANNT", "WAV", "MP3", "MIDI", "WMA", "M4A"};
    rh::AudioRecordReader reader(rh::sharedReaderPool(), rh::settings().getInt("Allgemein", "SHELL", 1) != 0);
    const std::unique_ptr<CListData> r = reader.read({path, path, std::nullopt});
    if (!r)
        return false;
    line[TYPE] = kTypes[r->m_nDateityp >= 0 && r->m_nDateityp <= DATEITYP_M4A ? r->m_nDateityp : 0];
    line[VERSION] = r->version();
    line[KANAL] = r->kanal();
    line[BITRATE] = number(r->m_nBitRate);
    line[SAMPLERATE] = number(r->m_nSampleRate);
    line[LAENGE] = number(r->m_nLaenge);
    line[VBR] = std::to_string(r->m_bVBR);
    line[TITEL] = r->titel();
    line[INTERPRET] = r->interpret();
    line[ALBUM] = r->album();
    line[JAHR] = number(r->m_nJahr);
    line[TRACK] = number(r->m_nTrack);
    line[GENRE] = r->genre();
    line[KOMMENTAR] = r->kommentar();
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
                               "technische Daten und Tags von Audiodateien, wie das Projekt sie aufnimmt (tabulatorgetrennt)",
                               &runProbe};

} // namespace
