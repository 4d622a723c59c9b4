// rillenhof-cli refresh P.rhof [Bereich] [-o AUS.rhof]: reads the files of the rows in scope
// again ("Markierte Zeilen auffrischen", the program's own command) and saves the project; files
// that could not be read are listed on stderr (exit 3), their rows stay as they were.
#include "cli/DocRowsDriver.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"

#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli refresh P.rhof ") + rhcli::SaveTarget::kUsage + " [Bereich]";

int runRefresh(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {}, {}) || !run.open())
        return 1;
    rhcli::InterruptProgress progress;
    std::vector<std::string> failed;
    {
        rhcli::DocRowsDriver driver(run.doc(), run.rows(), progress);
        run.doc().refreshMarkedRows();
        failed = driver.failedPaths();
    }
    const int refreshed = static_cast<int>(run.rows().size() - failed.size());
    if (const int saved = run.saveAndReport(refreshed < 0 ? 0 : refreshed))
        return saved;
    if (progress.cancelRequested())
        return rhcli::kExitInterrupted;
    return failed.empty() ? 0 : 3;
}

const rhcli::Registration reg {"refresh", "refresh P.rhof [-o AUS.rhof [--ueberschreiben]] [Bereich]",
                               "Zeilen im Bereich aus ihren Dateien neu einlesen (auffrischen)", &runRefresh};

} // namespace
