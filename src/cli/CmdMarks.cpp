// rillenhof-cli marks DATEI.rhof --setzen|--entfernen|--zaehlen [Bereich] [-o AUS.rhof]: the
// navigation marks of the rows in scope set, cleared or counted (counting changes nothing).
#include "cli/RowsCommand.h"
#include "core/editing/NavigationMarks.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli marks DATEI.rhof --setzen|--entfernen|--zaehlen [Bereich] ") + rhcli::SaveTarget::kUsage;

int runMarks(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {}, {"--setzen", "--entfernen", "--zaehlen"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    if (a.has("--setzen") + a.has("--entfernen") + a.has("--zaehlen") != 1)
        return rhcli::fail(kUsage);
    if (!run.open())
        return 1;
    if (a.has("--zaehlen")) {
        std::printf("%d\n", rh::countNavigationMarks(run.rows()));
        return 0;
    }
    return run.saveAndReport(rh::setNavigationMarks(run.rows(), a.has("--setzen")));
}

const rhcli::Registration reg {"marks", "marks DATEI.rhof --setzen|--entfernen|--zaehlen [Bereich] [-o AUS.rhof]",
                               "Navigationskennzeichen der Zeilen im Bereich setzen, entfernen oder zählen", &runMarks};

} // namespace
