// rillenhof-cli export-pictures P.rhof --ordner ZIEL [--ueberschreiben] [--probelauf] [Bereich]:
// writes the first embedded picture of each row's MP3 file into the folder ZIEL, named after the
// audio file ("Bilder exportieren"). Prints "AUDIO -> BILD" per picture; rows without a picture
// are passed over; an existing image file is kept unless --ueberschreiben (listed on stderr, exit 3).
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"
#include "core/audio/PictureFiles.h"
#include "core/catalogue/DirectorySubstitution.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kUsage =
    "Aufruf: rillenhof-cli export-pictures P.rhof --ordner ZIEL [--ueberschreiben] [--probelauf] [Bereich]";

int runExportPictures(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage, false);
    if (!run.parse(args, {"--ordner"}, {"--ueberschreiben", "--probelauf"}))
        return 1;
    const std::string* folder = run.args().value("--ordner");
    if (!folder)
        return rhcli::fail(kUsage);
    std::error_code ec;
    if (!std::filesystem::is_directory(*folder, ec))
        return rhcli::fail("Den Zielordner \"" + *folder + "\" gibt es nicht.");
    if (!run.open())
        return 1;
    const bool trial = run.args().has("--probelauf");
    const bool replace = run.args().has("--ueberschreiben");
    rhcli::InterruptProgress progress;
    std::vector<rh::FailedFile> failed;
    for (const CListData* r : run.rows()) {
        if (progress.cancelRequested())
            break;
        const std::string audio = resolveAudioPath(run.doc().parameters(), r->dateiname());
        std::string target;
        const rh::PictureExport result = rh::exportPicture(audio, *folder, replace, rh::sharedReaderPool(), &target, trial);
        if (result.state == rh::PictureExport::State::NoPicture)
            continue;
        if (result.state == rh::PictureExport::State::Written)
            std::printf("%s -> %s\n", audio.c_str(), target.c_str());
        else
            failed.push_back({audio, result.reason});
    }
    std::fflush(stdout);
    rhcli::printFailures("Die folgenden Bilder wurden nicht geschrieben", failed);
    if (progress.cancelRequested())
        return rhcli::kExitInterrupted;
    return failed.empty() ? 0 : 3;
}

const rhcli::Registration reg {"export-pictures", "export-pictures P.rhof --ordner ZIEL [--ueberschreiben] [--probelauf] [Bereich]",
                               "Eingebettete Bilder der MP3-Dateien als Bilddateien in einen Ordner schreiben",
                               &runExportPictures};

} // namespace
