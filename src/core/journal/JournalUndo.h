#pragma once
// Undoing one journal entry. Only files that still carry exactly what the operation left
// are put back; a file changed since (by a later write, another program, or moved away) is
// left alone and listed with the reason. Files already as they were before (an undo that was
// interrupted, an operation stopped before it reached them) count as done. The undo goes
// through the same safe layers as the operation (verified replace, no-replace rename, moves
// and the trash) and is itself an entry of the journal, so undoing it again is a redo.
#include "core/fileops/FailedFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rh {

class ProgressPort;

struct PathChange {
    std::string from; // where the file was before the undo
    std::string to;   // where the undo put it
};

struct UndoSummary {
    uint64_t entry = 0;     // the entry undone
    uint64_t undoEntry = 0; // the undo's own entry (0 in a trial run, or with the journal off)
    int undone = 0;         // files put back (in a trial run: that would be)
    int alreadyBefore = 0;  // files that were already as before
    std::vector<FailedFile> leftAlone;
    std::vector<PathChange> moved;   // files that got their old path back (or went to the trash)
    std::vector<std::string> restored; // files whose old content is back
    std::vector<std::string> lines;    // one line per file put back, for the log
    bool cancelled = false;
};

// Undoes entry `number` (which must exist, see JournalHistory.h). Progress and the confirmed
// stop run after every file; a stop finishes the current file. A trial run changes nothing.
UndoSummary undoJournalEntry(uint64_t number, bool trial, ProgressPort& progress);

// The failure list's title.
inline constexpr const char* kUndoFailuresTitle = "Die folgenden Dateien wurden nicht zurückgesetzt:";

} // namespace rh
