// rillenhof-cli m3u DATEI.rhof -o LISTE.m3u [--ueberschreiben] [Bereich]: the real paths of the
// rows in scope as an M3U playlist, one per line. Paths with a line break are left out and
// listed on stderr (exit code 3).
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/OutputFile.h"
#include "cli/RowsCommand.h"
#include "core/base/Format.h"
#include "core/exporting/M3uPlaylist.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli m3u DATEI.rhof -o LISTE.m3u [--ueberschreiben] ") + rhcli::RowScopeOptions::kUsage;

int runM3u(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage, false);
    if (!run.parse(args, {"-o"}, {"--ueberschreiben"}))
        return 1;
    const std::string* target = run.args().value("-o");
    if (!target)
        return rhcli::fail(kUsage);
    if (!rhcli::mayWriteOutputFile(*target, run.args().has("--ueberschreiben")) || !run.open())
        return 1;

    rhcli::InterruptProgress progress;
    const std::vector<CListData*>& rows = run.rows();
    const rh::PlaylistOutcome done =
        rh::writeM3uPlaylist(*target, {rows.data(), rows.size()}, run.doc().parameters(), progress);
    if (done.cancelled)
        return rhcli::kExitInterrupted;
    if (!done.ok)
        return rhcli::fail(rh::format("%s: %s", *target, done.error));
    std::printf("%s\n", rh::format("%d Zeilen geschrieben nach %s", done.lines, *target).c_str());
    std::vector<rh::FailedFile> skipped;
    for (const std::string& path : done.skipped)
        skipped.push_back({path, rh::kPlaylistSkippedReason});
    std::fflush(stdout);
    if (skipped.empty())
        return 0;
    rhcli::printFailures(rh::kPlaylistSkippedTitle, skipped);
    return 3;
}

const rhcli::Registration reg {"m3u", "m3u DATEI.rhof -o LISTE.m3u [--ueberschreiben] [Bereich]",
                               "M3U - Liste der Zeilen im Bereich schreiben", &runM3u};

} // namespace
