// rillenhof-cli save-picture P.rhof --datei BILD [--ueberschreiben] [Bereich]: writes the first
// embedded picture of the first row in scope (e.g. --zeilen 4) into the file BILD, as "Bild als
// Bilddatei speichern ..." does for the current row. Exit 1 when the row's file has no picture
// or BILD exists and --ueberschreiben is missing.
#include "cli/RowsCommand.h"
#include "core/audio/PictureFiles.h"
#include "core/catalogue/DirectorySubstitution.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = "Aufruf: rillenhof-cli save-picture P.rhof --datei BILD [--ueberschreiben] [Bereich]";

int runSavePicture(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage, false);
    if (!run.parse(args, {"--datei"}, {"--ueberschreiben"}))
        return 1;
    const std::string* target = run.args().value("--datei");
    if (!target)
        return rhcli::fail(kUsage);
    if (!run.open())
        return 1;
    if (run.rows().empty())
        return rhcli::fail("Im Bereich ist keine Zeile.");
    const std::string audio = resolveAudioPath(run.doc().parameters(), run.rows().front()->dateiname());
    const rh::PictureExport result = rh::savePicture(audio, *target, run.args().has("--ueberschreiben"), rh::sharedReaderPool());
    switch (result.state) {
    case rh::PictureExport::State::Written:
        std::printf("%s -> %s\n", audio.c_str(), target->c_str());
        return 0;
    case rh::PictureExport::State::NoPicture:
        return rhcli::fail("Die Datei \"" + audio + "\" enthält kein Bild.");
    case rh::PictureExport::State::Exists:
        return rhcli::fail("Die Datei \"" + *target + "\" gibt es schon (--ueberschreiben ersetzt sie).");
    case rh::PictureExport::State::Failed:
        break;
    }
    std::fprintf(stderr, "%s\t%s\n", target->c_str(), result.reason.c_str());
    return 3;
}

const rhcli::Registration reg {"save-picture", "save-picture P.rhof --datei BILD [--ueberschreiben] [Bereich]",
                               "Das Bild der ersten Zeile im Bereich als Bilddatei speichern", &runSavePicture};

} // namespace
