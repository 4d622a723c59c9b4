/*
 * Builds the whole playlist text in memory, one resolved path per row, while reporting progress
 * and checking for a stop at most every 100 ms. Only after every row was handled is the text
 * written through an AtomicFile and committed. The outcome gives the line count, the skipped
 * paths, and either ok, cancelled or a German error text.
 */
#include "core/exporting/M3uPlaylist.h"

#include "core/base/Ports.h"
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/FileErrorText.h"
#include "core/catalogue/ListData.h"

#include <chrono>

namespace rh {

PlaylistOutcome writeM3uPlaylist(const std::string& path, std::span<const CListData* const> rows,
                                 const CProjektData& params, ProgressPort& progress)
{
    PlaylistOutcome outcome;
    AtomicFile file(path);
    std::string text;
    Ticker ticker(std::chrono::milliseconds(100));
    // Any stop request left over is cleared first, so it cannot end this run at once.
    progress.clearCancel();
    progress.start(static_cast<int>(rows.size()), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (ticker.due()) {
            progress.position(static_cast<int>(i));
            // Returning here skips the commit, so the target file stays as it was.
            if (stopConfirmed(progress)) {
                progress.end();
                outcome.cancelled = true;
                return outcome;
            }
        }
        // A null row is passed over without a line or a report.
        if (!rows[i])
            continue;
        const std::string line = resolveAudioPath(params, rows[i]->dateiname());
        if (line.find_first_of("\r\n") != std::string::npos) {
            outcome.skipped.push_back(line);
            continue;
        }
        text += line;
        text += "\r\n";
        ++outcome.lines;
    }
    progress.position(static_cast<int>(rows.size()));
    progress.end();
    if (!file.write(text.data(), text.size()) || !file.commit()) {
        outcome.error = fileErrorText(file.error());
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

} // namespace rh
