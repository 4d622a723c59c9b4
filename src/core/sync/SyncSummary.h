#pragma once
// What "Abgleichen" did (or, in a trial run, would do): the counts of the result box and the
// command line, one line per changed, moved and missing row, the files that could not be read
// and the files named by more than one row.
#include <cstddef>
#include <string>
#include <vector>

namespace rh {

struct SyncListLine {
    enum class Kind { Changed, Moved, Missing };
    Kind kind = Kind::Changed;
    std::string path;    // the file (a moved row: where it is now)
    std::string oldPath; // a moved row: where it was
};

struct SyncSummary {
    size_t added = 0;     // neu
    size_t changed = 0;   // geändert
    size_t moved = 0;     // verschoben
    size_t missing = 0;   // fehlend
    size_t unchanged = 0; // unverändert
    size_t removed = 0;   // missing rows removed on request
    std::vector<SyncListLine> lines;
    std::vector<std::string> unreadable;
    std::vector<std::string> doubled;
    bool walkStopped = false; // ESC during the walk: nothing was changed
    bool stopped = false;     // ESC while reading: what was read is kept
};

// "N neu, N geändert, N verschoben, N fehlend, N unverändert".
std::string syncCountsText(const SyncSummary& summary);

// The result box: the counts, what was removed, and whether it was a trial run or stopped.
std::string syncResultText(const SyncSummary& summary, bool trialRun);

// "geändert: PFAD", "verschoben: ALT -> NEU", "fehlend: PFAD".
std::string syncLineText(const SyncListLine& line);

} // namespace rh
