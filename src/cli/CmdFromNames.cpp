// rillenhof-cli from-names P.rhof --muster "%track% - %artist% - %title%" [--probelauf] [-o AUS.rhof]
// [Bereich]: fills the rows' fields from their file names and folders (the reverse of "Tag -
// Dateiname"). Prints each fitting row with the values it takes, lists the rows whose names do
// not fit on stderr, and saves the project (a trial run saves nothing). The tags are not written.
#include "cli/FailureList.h"
#include "cli/RowsCommand.h"
#include "core/editing/NameTags.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli from-names P.rhof --muster MUSTER [--probelauf] ") +
                           rhcli::SaveTarget::kUsage + " [Bereich]\n"
                           "  MUSTER mit %title% %artist% %album% %year% %track% %genre% %comment% %search%,\n"
                           "  Ordnerebenen mit / (z. B. %artist%/%album%/%track% %title%)";

int runFromNames(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--muster"}, {"--probelauf"}))
        return 1;
    const std::string* text = run.args().value("--muster");
    if (!text)
        return rhcli::fail(kUsage);
    std::string problem;
    const auto pattern = rh::NameTagPattern::parse(*text, &problem);
    if (!pattern)
        return rhcli::fail(problem);
    const bool trial = run.args().has("--probelauf");
    if (!run.open())
        return 1;

    const std::vector<rh::NameTagRow> preview = rh::previewNameTags(run.rows(), run.doc().parameters(), *pattern);
    std::vector<rh::FailedFile> unfit;
    for (const rh::NameTagRow& row : preview) {
        if (!row.values) {
            unfit.push_back({row.path, "Der Name passt nicht zum Muster"});
            continue;
        }
        std::string line = row.path;
        for (const rh::NameTagFieldInfo& f : rh::nameTagFields())
            if (pattern->uses(f.field))
                line += std::string("\t") + f.label + "=" + rh::nameTagCell(row, f.field);
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
    rhcli::printFailures("Die folgenden Dateinamen passen nicht zum Muster", unfit);
    if (!trial)
        if (const int code = run.saveAndReport(rh::applyNameTags(preview)))
            return code;
    return unfit.empty() ? 0 : 3;
}

const rhcli::Registration reg {"from-names", "from-names P.rhof --muster MUSTER [--probelauf] [-o AUS.rhof [--ueberschreiben]] [Bereich]",
                               "Felder der Zeilen aus Dateinamen und Ordnern füllen (Umkehrung von \"Tag - Dateiname\")",
                               &runFromNames};

} // namespace
