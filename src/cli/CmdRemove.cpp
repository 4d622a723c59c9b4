// rillenhof-cli remove P.rhof [--dateien-loeschen [--endgueltig]] [--probelauf] [Bereich]
// [-o AUS.rhof]: removes the rows in scope from the project ("Markierte Zeilen entfernen", the
// program's own command); with --dateien-loeschen their files go too, into the trash unless
// --endgueltig says otherwise. A trial run lists the rows (and files) and changes nothing.
#include "cli/DocRowsDriver.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"
#include "core/catalogue/DirectorySubstitution.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli remove P.rhof [--dateien-loeschen [--endgueltig]] [--probelauf] ") +
                           rhcli::SaveTarget::kUsage + " [Bereich]";

int runRemove(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {}, {"--dateien-loeschen", "--endgueltig", "--probelauf"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    const bool deleteFiles = a.has("--dateien-loeschen");
    if (a.has("--endgueltig") && !deleteFiles)
        return rhcli::fail(kUsage);
    if (!run.open())
        return 1;
    const char* action = !deleteFiles ? "entfernt" : a.has("--endgueltig") ? "gelöscht" : "in den Papierkorb";
    for (const CListData* r : run.rows())
        std::printf("%s\t%s\n", resolveAudioPath(run.doc().parameters(), r->dateiname()).c_str(), action);
    if (a.has("--probelauf") || run.rows().empty())
        return 0;
    rhcli::InterruptProgress progress;
    std::vector<std::string> errors;
    const int before = run.doc().recordCount();
    {
        rhcli::DocRowsDriver driver(run.doc(), run.rows(), progress);
        driver.deleteChoice = {true, deleteFiles, !a.has("--endgueltig")};
        run.doc().removeMarkedRows();
        errors = driver.errors();
    }
    if (const int saved = run.saveAndReport(before - run.doc().recordCount()))
        return saved;
    return errors.empty() ? 0 : 3;
}

const rhcli::Registration reg {"remove", "remove P.rhof [--dateien-loeschen [--endgueltig]] [--probelauf] [-o AUS.rhof [--ueberschreiben]] [Bereich]",
                               "Zeilen aus dem Projekt entfernen, auf Wunsch mit ihren Dateien (Papierkorb)", &runRemove};

} // namespace
