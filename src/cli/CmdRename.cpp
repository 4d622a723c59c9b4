// rillenhof-cli rename P.rhof --muster "%artist% - %title%" [--probelauf] [-o AUS.rhof] [Bereich]:
// gives the files of the rows the names their tags make (as "Tag - Dateiname"), prints
// "ALT -> NEU" per renamed file and saves the project, also after failures and Ctrl-C.
#include "cli/Command.h"
#include "cli/CommandArgs.h"
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/SaveTarget.h"
#include "cli/ScopedRows.h"
#include "core/document/RillenhofDoc.h"
#include "core/fileops/TagRename.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage = "Aufruf: rillenhof-cli rename P.rhof --muster MUSTER [--probelauf] [-o AUS.rhof] [Bereich]\n"
                               "  MUSTER mit %album% %artist% %comment% %genre% %title% %track% %year% %search%";

int runRename(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::RowScopeOptions scope;
    rhcli::SaveTarget target;
    rhcli::CommandArgs a;
    if (!scope.take(args, {"--muster"}) || !target.take(args))
        return 1;
    if (!a.parse(args, {"--muster"}, {"--probelauf"}) || !a.value("--muster"))
        return rhcli::fail(kUsage);
    const rh::RenameRequest request {*a.value("--muster"), a.has("--probelauf")};

    rh::CRillenhofDoc doc;
    const auto rows = rhcli::openScopedRows(doc, a.path, scope);
    if (!rows)
        return 1;
    rhcli::InterruptProgress progress;
    const rh::RenameSummary summary =
        rh::renameFromTags(*rows, doc.parameters(), request, progress, [](const rh::RenameRow& row) {
            if (row.state == rh::RenameRow::State::Renamed)
                std::printf("%s -> %s\n", row.oldPath.c_str(), row.newPath.c_str());
        });
    // Saved also after failures and Ctrl-C: the records of renamed files have their new paths.
    return rhcli::finishFileCommand(337, summary.failed, summary.cancelled,
                                    [&] { return request.trial ? 0 : target.save(doc, a.path); });
}

const rhcli::Registration reg {"rename", "rename P.rhof --muster MUSTER [--probelauf] [Bereich]",
                               "Audiodateien nach ihren Tags umbenennen (wie \"Tag - Dateiname\")", &runRename};

} // namespace
