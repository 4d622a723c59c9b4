// rillenhof-cli stats DATEI.rhof [Bereich] [--json]: the figures of the rows in scope (as the
// statistics window shows them) as aligned text tables, or as one JSON document (StatsJson.h).
#include "cli/RowsCommand.h"
#include "cli/StatsJson.h"
#include "cli/StatsTables.h"
#include "core/statistics/CollectionStats.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli stats DATEI.rhof ") + rhcli::RowScopeOptions::kUsage + " [--json]";

int runStats(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage, false);
    if (!run.parse(args, {}, {"--json"}) || !run.open())
        return 1;
    const rh::CollectionStats stats = rh::computeCollectionStats(run.rows());
    const std::string text = run.args().has("--json") ? rhcli::statsJson(stats) : rhcli::statsTables(stats);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const rhcli::Registration reg {"stats", "stats DATEI.rhof [Bereich] [--json]",
                               "Statistik der Zeilen im Bereich (Jahre, Genres, Dateitypen, Bit-Raten, Lücken) als Tabellen oder JSON",
                               &runStats};

} // namespace
