// rillenhof-cli probe DATEI…: what the audio readers find in each file, one tab-separated
// line per file: path, type, version, channels, bit rate, sample rate, length, VBR, title,
// artist, album, year, track, genre, comment. A value the file did not deliver stays empty.
// FLAC, Ogg Vorbis, Opus and AIFF files add the layer column (bits per sample of lossless
// files) and every comment as KEY=value (AIFF: every ID3 frame; pictures as
// PICTURE=MIME|description|type|bytes).
// The files are read as the program reads them into a project (foreign formats in reader workers).
// With --json one JSON document: an array with an object per file, numbers as numbers.
#include "cli/CliHelp.h"
#include "cli/Command.h"
#include "cli/JsonWriter.h"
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
#include <vector>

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

const char* typeName(const CListData& r)
{
    static const char* const kTypes[] = {"UNBEKANNT", "WAV", "MP3", "MIDI", "WMA", "M4A", "FLAC", "OGG", "OPUS", "AIFF"};
    return kTypes[r.m_nDateityp >= 0 && r.m_nDateityp <= DATEITYP_LETZTER ? r.m_nDateityp : 0];
}

// The record the program would make of the file; nothing when the file cannot be read.
std::unique_ptr<CListData> probe(const std::string& path)
{
    rh::AudioRecordReader reader(rh::sharedReaderPool(), rh::settings().getInt("Allgemein", "SHELL", 1) != 0);
    return reader.read({path, path, std::nullopt});
}

Line lineOf(const CListData& r)
{
    Line line;
    line[TYPE] = typeName(r);
    line[VERSION] = r.version();
    line[KANAL] = r.kanal();
    line[BITRATE] = number(r.m_nBitRate);
    line[SAMPLERATE] = number(r.m_nSampleRate);
    line[LAENGE] = number(r.m_nLaenge);
    line[VBR] = std::to_string(r.m_bVBR);
    line[TITEL] = r.titel();
    line[INTERPRET] = r.interpret();
    line[ALBUM] = r.album();
    line[JAHR] = number(r.m_nJahr);
    line[TRACK] = number(r.m_nTrack);
    line[GENRE] = r.genre();
    line[KOMMENTAR] = r.kommentar();
    return line;
}

// FLAC, Ogg Vorbis, Opus and AIFF: the layer column (bits per sample of lossless files), then
// every comment as KEY=value (pictures as KEY=MIME|description|type|bytes); nothing for others.
std::vector<std::string> formatColumns(const std::string& path, const CListData& r)
{
    std::vector<std::string> more;
    if (!rh::formatKindOf(path))
        return more;
    more.emplace_back(r.layer());
    const auto answer = rh::sharedReaderPool().call({rh::ReaderOp::TagDump, path});
    if (!answer || !answer->ok)
        return more;
    for (const rh::TagDumpFrame& frame : answer->dump.frames) {
        std::string item = frame.textId + "=";
        for (size_t i = 0; i < frame.fields.size(); ++i) {
            const rh::TagDumpField& f = frame.fields[i];
            item += (i ? "|" : "") + (f.binarySize > 0 ? std::to_string(f.binarySize)
                                      : !f.integerText.empty() ? f.integerText.substr(0, f.integerText.find(' '))
                                                               : f.rawText);
        }
        more.push_back(std::move(item));
    }
    return more;
}

std::optional<int64_t> known(int32_t value)
{
    return value == -1 ? std::nullopt : std::optional<int64_t>(value);
}

void appendJson(rhcli::JsonWriter& json, const CListData& r)
{
    json.key("typ").text(typeName(r)).key("version").text(r.version()).key("kanal").text(r.kanal());
    json.key("bitrate_kbits").optionalNumber(known(r.m_nBitRate));
    json.key("samplerate_hz").optionalNumber(known(r.m_nSampleRate));
    json.key("laenge_s").optionalNumber(known(r.m_nLaenge)).key("vbr").boolean(r.m_bVBR);
    json.key("titel").text(r.titel()).key("interpret").text(r.interpret()).key("album").text(r.album());
    json.key("jahr").optionalNumber(known(r.m_nJahr)).key("track").optionalNumber(known(r.m_nTrack));
    json.key("genre").text(r.genre()).key("kommentar").text(r.kommentar());
}

int runProbe(const rhcli::Args& given)
{
    rhcli::Args paths = given;
    const bool asJson = rhcli::takeFlag("probe", paths, "--json");
    if (paths.empty())
        return rhcli::fail("Aufruf: rillenhof-cli probe DATEI... [--json]");
    int result = 0;
    rhcli::JsonWriter json;
    json.beginArray();
    for (const std::string& path : paths) {
        std::string error;
        std::unique_ptr<CListData> record;
        if (rh::pathKind(path) != rh::PATH_FILE)
            error = "Die Datei \"" + path + "\" existiert nicht.";
        else if (!(record = probe(path)))
            error = "Die Datei \"" + path + "\" konnte nicht eingelesen werden.";
        if (!error.empty())
            result = rhcli::fail(error);
        if (asJson) {
            json.beginObject().key("pfad").path(path);
            if (record)
                appendJson(json, *record);
            else
                json.key("fehler").text(error);
            json.endObject();
        } else if (record) {
            std::string out = escaped(path);
            for (const std::string& value : lineOf(*record))
                out += "\t" + escaped(value);
            for (const std::string& value : formatColumns(path, *record))
                out += "\t" + escaped(value);
            std::printf("%s\n", out.c_str());
        }
    }
    json.endArray();
    if (asJson && json.print() != 0)
        return 1;
    return result;
}

const rhcli::Registration reg {"probe", "probe DATEI... [--json]",
                               "technische Daten und Tags von Audiodateien, wie das Projekt sie aufnimmt (tabulatorgetrennt oder JSON)",
                               &runProbe};

} // namespace
