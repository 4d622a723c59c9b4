#pragma once
// "Abgleichen": brings a project up to date with its folders. A row whose file has the
// recorded size and time is left alone without reading the file; a changed file is read again
// (the catalogue's own fields stay); a new file is read and appended; a row whose file is gone
// follows the file when it was moved or renamed (see matchMovedFiles), otherwise it is marked
// as missing, and removed only on request. Rows outside the folders, or of file types not
// chosen, are not looked at.
//
// Two steps: planSync looks at the disk and changes nothing (a trial run stops there);
// applySync carries the plan out on the records.
#include "core/audio/AudioRecordReader.h"
#include "core/audio/AudioScan.h"
#include "core/sync/FolderSnapshot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class FileIdentity;

struct SyncRequest {
    std::vector<std::string> folders; // native folders, walked with their subfolders
    FileTypeChoice types;
};

enum class SyncState : unsigned char {
    Outside,   // not under the folders, or of a type not chosen: not looked at
    Unchanged,
    Changed,   // to be read again (a row read in the second its file was written, too: a
               // change later in that second leaves size and time alike; when the file reads
               // as the row says, the row stays as it is)
    Moved,     // follows another file (read again too when its time differs)
    Missing,   // no file, none to follow
    Doubled,   // names the same file as an earlier row: reported, left alone
};

struct SyncPlan {
    FolderSnapshot snapshot;
    std::vector<SyncState> rows;   // one per record
    std::vector<long> rowFile;     // the file of each row (see fileOf); -1 none
    std::vector<SnapshotFile> unwalked; // files of rows in scope that the walk did not list
    std::vector<size_t> newFiles;  // snapshot files no row names or follows, in walk order
    std::vector<std::string> doubledPaths; // files named by more than one row
    bool complete = false;         // false: the walk was stopped, nothing may be applied

    size_t count(SyncState state) const;
    // The file a row names or follows, as the disk showed it; null for none.
    const SnapshotFile* fileOf(size_t row) const;
};

SyncPlan planSync(const std::vector<CListData*>& records, const CProjektData& parameters, const SyncRequest& request,
                  FileIdentity& identity, const std::function<bool()>& stop = {});

// How files are read (the reader workers, or a test's stand-in).
using ReadRecordsFn = std::function<void(const std::vector<FileJob>& jobs, const AudioRecordReader::RecordFn& onRecord,
                                         const std::function<bool()>& stop)>;

struct SyncOutcome {
    std::vector<CListData*> changed;  // read again
    std::vector<CListData*> moved;    // follow their file
    std::vector<CListData*> missing;  // marked (LD_MARKIERT), or handed back for removal
    std::vector<std::unique_ptr<CListData>> added; // new files, to be appended in this order
    std::vector<std::string> unreadable;
    size_t unchanged = 0;
    bool removeMissing = false;       // the caller erases `missing` instead of keeping them
    bool stopped = false;             // files left unread after a stop stay as they were
};

// Carries the plan out: moved rows follow, changed files are read into their rows, new files
// are read, missing rows are marked (or handed back for removal with `removeMissing`).
// `onRead(done, total)` reports the reading; a stop ends it, keeping what was read.
SyncOutcome applySync(const SyncPlan& plan, const std::vector<CListData*>& records, const ReadRecordsFn& read,
                      bool removeMissing, const std::function<bool()>& stop = {},
                      const std::function<void(size_t, size_t)>& onRead = {});

} // namespace rh
