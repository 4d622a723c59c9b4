// rillenhof-cli tags DATEI: every frame and field of an MP3 file's tag, as the window
// "Alle MP3 Tags" shows it (FLAC, Ogg, Opus, AIFF: every comment and picture), read in a reader
// worker; with --json one JSON document, an array with an object per file.
#include "cli/CliHelp.h"
#include "cli/Command.h"
#include "cli/JsonWriter.h"
#include "core/audio/ReaderPool.h"
#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"

#include <cstdio>

namespace {

// Writes the dump's keys into an object the caller has already opened and will close. Each frame
// becomes an object with a nested "felder" array, so every beginArray/beginObject here must stay
// paired with its end call.
void appendJson(rhcli::JsonWriter& json, const rh::TagDump& d)
{
    json.key("dateigroesse").number(d.fileSize).key("taggroesse").number(d.tagSize);
    json.key("vorangestellte_bytes").number(d.prependedBytes).key("angehaengte_bytes").number(d.appendedBytes);
    json.key("frames").beginArray();
    for (const rh::TagDumpFrame& frame : d.frames) {
        json.beginObject().key("id").text(frame.textId).key("name").text(frame.name);
        json.key("beschreibung").text(frame.description).key("groesse").number(frame.size);
        json.key("datengroesse").number(frame.dataSize).key("felder").beginArray();
        for (const rh::TagDumpField& field : frame.fields) {
            json.beginObject().key("name").text(field.name).key("typ").text(field.typeName);
            json.key("kodierung").text(field.encodingName).key("groesse").number(field.size);
            json.key("text").text(field.rawText).key("zahl").text(field.integerText);
            json.key("binaer_bytes").number(field.binarySize).endObject();
        }
        json.endArray().endObject();
    }
    json.endArray();
}

// Prints the dump as tab-separated text. First come name/value lines, then one header row from
// string-table entries 256 to 270 joined by tabs, then one line per frame row.
void printTable(const std::string& path, const rh::TagDump& d)
{
    std::printf("Dateiname\t%s\nDateigröße (Byte)\t%s\nTag-Größe (Byte)\t%s\nPrependedBytes\t%s\n"
                "AppendedBytes\t%s\nAnzahl Frames\t%s\n",
                path.c_str(), rh::numberText(d.fileSize).c_str(), rh::numberText(d.tagSize).c_str(),
                rh::numberText(d.prependedBytes).c_str(), rh::numberText(d.appendedBytes).c_str(),
                rh::numberText(d.frameCount).c_str());
    for (int id = 256; id <= 270; ++id)
        std::printf("%s%s", std::string(rh::loadString(id)).c_str(), id < 270 ? "\t" : "\n");
    for (const auto& row : rh::tagDumpRows(d)) {
        for (size_t i = 0; i < row.size(); ++i) {
            std::string cell = row[i];
            // Tabs and line breaks inside a cell become spaces, so each cell stays in its column
            // and each row on one line.
            for (char& c : cell)
                if (c == '\t' || c == '\n' || c == '\r')
                    c = ' ';
            std::printf("%s%s", cell.c_str(), i + 1 < row.size() ? "\t" : "\n");
        }
    }
}

int runTags(const rhcli::Args& given)
{
    rhcli::Args paths = given;
    // After the flag is taken, every remaining argument is treated as a file path.
    const bool asJson = rhcli::takeFlag("tags", paths, "--json");
    if (paths.empty())
        return rhcli::fail("Aufruf: rillenhof-cli tags DATEI ... [--json]");
    // rc keeps the failure code of any unreadable file, but the loop goes on so the other files
    // are still shown.
    int rc = 0;
    // The array is built in both modes but printed only with --json.
    rhcli::JsonWriter json;
    json.beginArray();
    for (const std::string& path : paths) {
        // Each file is read through the shared reader pool's TagDump operation. An empty answer
        // means the file could not be read.
        const auto answer = rh::sharedReaderPool().call({rh::ReaderOp::TagDump, path});
        const std::string error = answer ? std::string() : "Die Datei \"" + path + "\" konnte nicht gelesen werden.";
        if (!answer)
            rc = rhcli::fail(error);
        // In JSON mode an unreadable file still gets an object, with "fehler" in place of the
        // dump, so the array holds one object per path. In text mode it is only reported through
        // fail.
        if (asJson) {
            json.beginObject().key("pfad").path(path);
            if (answer)
                appendJson(json, answer->dump);
            else
                json.key("fehler").text(error);
            json.endObject();
        } else if (answer) {
            printTable(path, answer->dump);
        }
    }
    json.endArray();
    // A failed print gives 1. Otherwise the result is rc, which is nonzero if any file failed.
    if (asJson && json.print() != 0)
        return 1;
    return rc;
}

const rhcli::Registration reg {"tags", "tags DATEI ... [--json]",
                               "alle Frames und Felder des MP3-Tags (FLAC, Ogg, Opus: alle Kommentare und Bilder)",
                               &runTags};

} // namespace
