#pragma once
// Renaming files from their tags ("Tag - Dateiname"): every row's file gets the name the
// pattern gives (folder and extension stay), without ever replacing another file. A record
// whose file was renamed gets the new path and the current list date.
#include "core/fileops/FailedFile.h"

#include <functional>
#include <string>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;

// One row's outcome, as the command line prints it.
struct RenameRow {
    enum class State { Renamed, Unchanged, Failed };
    const CListData* record = nullptr;
    std::string oldPath; // native, after the directory substitution
    std::string newPath;
    State state = State::Unchanged; // in a trial run Renamed means "would be renamed"
    std::string reason;             // why it failed
};

struct RenameSummary {
    int renamed = 0;
    std::vector<FailedFile> failed; // old paths
    bool cancelled = false;
};

struct RenameRequest {
    std::string pattern;
    bool trial = false; // nothing on disk or in the records changes
};

// The new native path of one record's file under `pattern`, or the reason it has none.
struct NewName {
    std::string oldPath;
    std::string newPath;
    std::string problem;
};
NewName newNameOf(const CListData& record, const CProjektData& params, const std::string& pattern);

// Renames the files of `rows` in order. Progress and the cancel test run at most once a
// second; a cancel stops after the current file. The renames are on the disk (their folders
// synced) when this returns.
RenameSummary renameFromTags(const std::vector<CListData*>& rows, const CProjektData& params, const RenameRequest& request,
                             ProgressPort& progress, const std::function<void(const RenameRow&)>& onRow = {});

} // namespace rh
