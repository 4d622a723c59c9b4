// rillenhof-cli rename P.rhof --muster "%artist% - %title%" [--probelauf] [-o AUS.rhof] [Bereich]:
// gives the files of the rows the names their tags make (as "Tag - Dateiname"), prints
// "ALT -> NEU" per renamed file and saves the project, also after failures and Ctrl-C.
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"
#include "core/fileops/TagRename.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli rename P.rhof --muster MUSTER [--probelauf] ") +
                           rhcli::SaveTarget::kUsage + " [Bereich]\n"
                           "  MUSTER mit %album% %artist% %comment% %genre% %title% %track% %year% %search%";

int runRename(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--muster"}, {"--probelauf"}))
        return 1;
    if (!run.args().value("--muster"))
        return rhcli::fail(kUsage);
    const rh::RenameRequest request {*run.args().value("--muster"), run.args().has("--probelauf")};
    if (!run.open())
        return 1;
    rhcli::InterruptProgress progress;
    const rh::RenameSummary summary =
        rh::renameFromTags(run.rows(), run.doc().parameters(), request, progress, [&progress](const rh::RenameRow& row) {
            if (row.state == rh::RenameRow::State::Renamed)
                rhcli::ProgressLine::printOutputLine(row.oldPath + " -> " + row.newPath);
            progress.currentFile(row.oldPath);
        });
    // Saved also after failures and Ctrl-C: the records of renamed files have their new paths.
    return rhcli::finishFileCommand(337, summary.failed, summary.cancelled,
                                    [&] { return request.trial ? 0 : run.save(); });
}

const rhcli::Registration reg {"rename", "rename P.rhof --muster MUSTER [--probelauf] [Bereich]",
                               "Audiodateien nach ihren Tags umbenennen (wie \"Tag - Dateiname\")", &runRename};

} // namespace
