// rillenhof-cli mark-rows P.rhof (--fehlend | --geaendert | --liedtexte | --bilder) [Bereich]
// [-o AUS.rhof]: the tests of the list on the rows in scope, through the program's own commands
// ("Existenz prüfen", "Geänderte Dateien markieren", "Zeilen mit Liedtext/Bild markieren"). The
// rows found are printed and saved as the project's marked rows (so that --markierte takes them);
// files that could not be checked are listed on stderr (exit 3).
#include "cli/DocRowsDriver.h"
#include "cli/InterruptProgress.h"
#include "cli/RowsCommand.h"
#include "core/catalogue/DirectorySubstitution.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli mark-rows P.rhof (--fehlend | --geaendert | --liedtexte | --bilder) ") +
    rhcli::SaveTarget::kUsage + " [Bereich]";

int runMarkRows(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {}, {"--fehlend", "--geaendert", "--liedtexte", "--bilder"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    if (a.has("--fehlend") + a.has("--geaendert") + a.has("--liedtexte") + a.has("--bilder") != 1)
        return rhcli::fail(kUsage);
    if (!run.open())
        return 1;
    rhcli::InterruptProgress progress;
    std::vector<std::string> failed;
    {
        rhcli::DocRowsDriver driver(run.doc(), run.rows(), progress);
        if (a.has("--fehlend"))
            run.doc().testExistence();
        else if (a.has("--geaendert"))
            run.doc().markModifiedFiles();
        else if (a.has("--liedtexte"))
            run.doc().markRowsWithLyrics();
        else
            run.doc().markRowsWithPictures();
        failed = driver.failedPaths();
    }
    int marked = 0;
    for (const CListData* r : run.rows()) {
        if (r->isMarked()) {
            ++marked;
            std::printf("%s\n", resolveAudioPath(run.doc().parameters(), r->dateiname()).c_str());
        }
    }
    std::printf("%d Zeile(n) markiert\n", marked);
    const int saved = run.save();
    if (saved != 0)
        return saved;
    if (progress.cancelRequested())
        return rhcli::kExitInterrupted;
    return failed.empty() ? 0 : 3;
}

const rhcli::Registration reg {"mark-rows", "mark-rows P.rhof --fehlend|--geaendert|--liedtexte|--bilder [-o AUS.rhof [--ueberschreiben]] [Bereich]",
                               "Fehlende, geänderte Dateien oder Zeilen mit Liedtext/Bild markieren", &runMarkRows};

} // namespace
