// rillenhof-cli probe DATEI…: what the audio readers find in each file, one tab-separated
// line per file: path, type, version, channels, bit rate, sample rate, length, VBR, title,
// artist, album, year, track, genre, comment. A value the file did not deliver stays empty.
// FLAC, Ogg Vorbis, Opus and AIFF files add the layer column (bits per sample of lossless
// files) and every comment as KEY=value (AIFF: every ID3 frame; pictures as
// PICTURE=MIME|description|type|bytes).
// The files are read as the program reads them into a project (foreign formats in reader workers).
#include "cli/Command.h"
#include "core/audio/AudioRecordReader.h"
#include "core/audio/FormatFiles.h"
#include "core/audio/ReaderPool.h"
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
struct Line {
    std::array<std::string, FIELD_COUNT> fields;
    std::vector<std::string> more; // the new formats' layer and comments
};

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
    static const char* const kTypes[] = {"UNBEKANNT", "WAV", "MP3", "MIDI", "WMA", "M4A", "FLAC", "OGG", "OPUS", "AIFF"};
    rh::AudioRecordReader reader(rh::sharedReaderPool(), rh::settings().getInt("Allgemein", "SHELL", 1) != 0);
    const std::unique_ptr<CListData> r = reader.read({path, path, std::nullopt});
    if (!r)
        return false;
    line.more.clear();
    if (rh::formatKindOf(path)) {
        line.more.emplace_back(r->layer());
        if (const auto answer = rh::sharedReaderPool().call({rh::ReaderOp::TagDump, path}); answer && answer->ok) {
            for (const rh::TagDumpFrame& frame : answer->dump.frames) {
                std::string item = frame.textId + "=";
                for (size_t i = 0; i < frame.fields.size(); ++i) {
                    const rh::TagDumpField& f = frame.fields[i];
                    item += (i ? "|" : "") + (f.binarySize > 0 ? std::to_string(f.binarySize)
                                              : !f.integerText.empty() ? f.integerText.substr(0, f.integerText.find(' '))
                                                                       : f.rawText);
                }
                line.more.push_back(std::move(item));
            }
        }
    }
    line.fields[TYPE] = kTypes[r->m_nDateityp >= 0 && r->m_nDateityp <= DATEITYP_LETZTER ? r->m_nDateityp : 0];
    line.fields[VERSION] = r->version();
    line.fields[KANAL] = r->kanal();
    line.fields[BITRATE] = number(r->m_nBitRate);
    line.fields[SAMPLERATE] = number(r->m_nSampleRate);
    line.fields[LAENGE] = number(r->m_nLaenge);
    line.fields[VBR] = std::to_string(r->m_bVBR);
    line.fields[TITEL] = r->titel();
    line.fields[INTERPRET] = r->interpret();
    line.fields[ALBUM] = r->album();
    line.fields[JAHR] = number(r->m_nJahr);
    line.fields[TRACK] = number(r->m_nTrack);
    line.fields[GENRE] = r->genre();
    line.fields[KOMMENTAR] = r->kommentar();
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
            for (const std::string& value : line.fields)
                out += "\t" + escaped(value);
            for (const std::string& value : line.more)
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
