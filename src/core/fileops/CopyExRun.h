#pragma once
// One run of "Kopieren / Verschieben von Audiodateien" over a snapshot of the marked records:
// each file is copied (or moved) to the target its record and the boxes give, never over
// another file, and the run writes the dialog's log. A moved file's record keeps its place in
// the project and gets the new path and list date.
#include "core/fileops/CopyExRules.h"
#include "core/fileops/FailedFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;

struct CopyExOptions {
    CopyExChoice choice;
    bool deleteSource = false; // move
    bool toTrash = false;      // a source deleted after a copy across file systems goes to the trash
    bool trial = false;        // nothing is created, copied or deleted
};

struct CopyExSummary {
    int errors = 0;
    std::vector<FailedFile> failed;   // source paths
    std::vector<CListData*> moved;    // records that got a new path
    bool cancelled = false;
};

// The message (441) when the run cannot start.
std::optional<std::string> checkCopyExRoot(const std::string& rootText);

// Runs over `records` (taken at the start; the list may change meanwhile). Log lines go to
// `log` without line ends; the cancel test runs after every row.
CopyExSummary copyOrMoveFiles(const std::vector<CListData*>& records, const CProjektData& params,
                              const CopyExOptions& options, ProgressPort& progress,
                              const std::function<void(const std::string& line)>& log);

} // namespace rh
