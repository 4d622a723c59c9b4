// rillenhof-cli write-tags P.rhof --felder FELDER|alle [--bild DATEI [--bildbeschreibung T]]
// [--bilder-entfernen] [--bereinigen] [--probelauf] [-o AUS.rhof] [Bereich]: writes the chosen
// fields of the rows into their audio files (MP3, FLAC, Ogg, Opus, M4A), as "MP3 - Tags schreiben (Metadaten) ..." does.
#include "cli/TagWriteCommand.h"
#include "core/base/StringTable.h"
#include "core/tagwrite/PictureAttachment.h"
#include "core/tagwrite/TagFieldChoice.h"

#include <string>

namespace {

// The list after FELDER names the words takeFields accepts, besides "alle".
const std::string kUsage =
    std::string("Aufruf: rillenhof-cli write-tags P.rhof --felder FELDER|alle [--bild DATEI [--bildbeschreibung T]] "
                "[--bilder-entfernen] [--bereinigen] [--probelauf] ") +
    rhcli::SaveTarget::kUsage +
    " [Bereich]\n  FELDER mit Komma: titel,interpret,album,kommentar,genre,jahr,track,suchbegriff,bewertung,"
    "tempo,albumzusatz,cointerpret,user1,user2,user3";

// False for a name outside the table.
bool takeFields(const std::string& list, rh::TagWriteChoice& choice)
{
    // "alle" chooses every field at once.
    if (list == "alle") {
        choice.fields.set();
        return true;
    }
    size_t pos = 0;
    // Splits on commas; the loop runs while pos <= size, so the text after the last comma is also
    // looked up. "titel,jahr": pos 0 gives "titel", pos 6 gives "jahr", then pos 11 > 10 ends the
    // loop. A trailing comma or an empty list leads to a lookup of "", which must succeed or the
    // whole list fails.
    while (pos <= list.size()) {
        const size_t comma = std::min(list.find(',', pos), list.size());
        const auto field = rh::tagFieldByName(list.substr(pos, comma - pos));
        if (!field)
            return false;
        choice.set(*field);
        pos = comma + 1;
    }
    return true;
}

int runWriteTags(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--felder", "--bild", "--bildbeschreibung"}, {"--bilder-entfernen", "--bereinigen", "--probelauf"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    rh::TagWriteChoice choice;
    // --felder is optional. A choice with only pictures or cleaning is enough, as anythingChosen
    // decides below.
    if (const std::string* fields = a.value("--felder"); fields && !takeFields(*fields, choice))
        return rhcli::fail("Unbekanntes Feld in --felder \"" + *fields + "\"\n" + kUsage);
    choice.removePictures = a.has("--bilder-entfernen");
    choice.strip = a.has("--bereinigen");
    // A description without a picture is a usage error.
    if (a.value("--bildbeschreibung") && !a.value("--bild"))
        return rhcli::fail(kUsage);
    if (const std::string* picture = a.value("--bild")) {
        const std::string* description = a.value("--bildbeschreibung");
        // The picture is loaded before the project is opened, so a bad picture stops the command
        // early.
        rh::PictureLoad load = rh::loadPictureFile(*picture, description ? *description : std::string());
        if (!load.picture)
            return rhcli::fail(load.problem);
        choice.picture = std::move(load.picture);
    }
    // Without fields, a picture, picture removal or cleaning, the command fails with string-table
    // entry 325.
    if (!choice.anythingChosen())
        return rhcli::fail(std::string(rh::loadString(325)));
    if (!run.open())
        return 1;
    // Each row gets its own request, built from its record and the shared choice.
    return rhcli::writeRowsAndFinish(
        run, [&](const CListData& record) { return rh::requestFromRecord(record, choice); }, a.has("--probelauf"));
}

const rhcli::Registration reg {"write-tags",
                               "write-tags P.rhof --felder FELDER|alle [--bild DATEI [--bildbeschreibung T]] "
                               "[--bilder-entfernen] [--bereinigen] [--probelauf] [Bereich]",
                               "Felder der Zeilen als Tags in ihre Audiodateien (MP3, FLAC, Ogg, Opus, M4A) schreiben", &runWriteTags};

} // namespace
