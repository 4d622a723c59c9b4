/*
 * Plans and carries out bringing the records up to date with the folders. planSync takes a
 * snapshot and gives each record a SyncState. It links rows to files through rowFile and runs move
 * matching for missing rows against the files no row names. It then lists the files left unclaimed
 * as new. applySync walks the plan: it counts the unchanged rows, relinks the moved ones, marks
 * the missing ones, and builds one read job per changed, modified moved or new file. It passes
 * these jobs to the caller's reader and takes the records read back into the rows. The plan is
 * indexed by record position, so applySync needs the same records vector, in the same order.
 */
#include "core/sync/ProjectSync.h"

#include "core/base/PathText.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/sync/CatalogueFields.h"
#include "core/sync/MoveMatching.h"
#include "core/sync/FileIdentity.h"

#include <algorithm>
#include <sys/stat.h>

namespace rh {
namespace {

// The row keeps a 32-bit size, so file sizes are compared modulo 2^32. For example, 5368709120
// bytes (5 GiB) gives 1073741824.
int32_t low32(uint64_t size)
{
    return static_cast<int32_t>(static_cast<uint32_t>(size & 0xFFFFFFFFu));
}

// The row records this state of its file. The size first: it settles most changed files
// without the local-time conversion.
bool recordsFile(const CListData& row, const SnapshotFile& file)
{
    // Short-circuit evaluation skips the date conversion whenever the sizes differ.
    return row.m_nDateigroesse == low32(file.size)
        && row.m_dtDatei == DateTime::fromTimeT(static_cast<std::time_t>(file.modified));
}

// Size and time alike prove nothing for a row read in the same second its file was last
// written: the file may have changed again within that second.
bool provesUnchanged(const CListData& row, const SnapshotFile& file)
{
    // The file's time must lie strictly before the time the row was read. Equal times leave the
    // row Changed, to be read again.
    return recordsFile(row, file) && row.m_dtDatei.oleDate() < row.m_dtListe.oleDate();
}

// Unix time of a recorded file date; -1 when the row has none.
int64_t recordedTime(const CListData& row)
{
    return row.m_dtDatei.isValid() ? static_cast<int64_t>(row.m_dtDatei.toTimeT()) : -1;
}

// These are the size and time handed to the reader with each job, in the row's 32-bit size form.
FileFacts factsOf(const SnapshotFile& file)
{
    FileFacts facts;
    facts.modified = DateTime::fromTimeT(static_cast<std::time_t>(file.modified));
    facts.size = low32(file.size);
    return facts;
}

// For example, "/a/b.mp3" gives "b.mp3". A path with no slash is returned whole.
std::string fileNameOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

size_t SyncPlan::count(SyncState state) const
{
    return static_cast<size_t>(std::count(rows.begin(), rows.end(), state));
}

// rowFile encodes three cases: f ≥ 0 is a snapshot index, -1 means no file, and f ≤ -2 points into
// unwalked at -f-2. For example, -2 gives unwalked[0] and -3 gives unwalked[1].
const SnapshotFile* SyncPlan::fileOf(size_t row) const
{
    const long f = rowFile[row];
    if (f >= 0)
        return &snapshot.files()[static_cast<size_t>(f)];
    if (f <= -2)
        return &unwalked[static_cast<size_t>(-f - 2)];
    return nullptr;
}

SyncPlan planSync(const std::vector<CListData*>& records, const CProjektData& parameters, const SyncRequest& request,
                  FileIdentity& identity, const std::function<bool()>& stop)
{
    SyncPlan plan;
    const std::vector<std::string> extensions = scanExtensions(request.types);
    plan.snapshot = FolderSnapshot::take(request.folders, extensions, stop);
    // A stopped walk returns with empty rows and complete false, so applySync then does nothing.
    if (!plan.snapshot.complete())
        return plan;
    const std::vector<SnapshotFile>& files = plan.snapshot.files();
    plan.rows.assign(records.size(), SyncState::Outside);
    plan.rowFile.assign(records.size(), -1);
    std::vector<long> claimedBy(files.size(), -1); // the row that names each file
    std::vector<size_t> goneRows;
    std::vector<GoneRow> gone;

    for (size_t i = 0; i < records.size(); ++i) {
        const CListData& row = *records[i];
        const std::string native = resolveAudioPath(parameters, row.dateiname());
        // Such a row keeps the state Outside and rowFile -1.
        if (!plan.snapshot.covers(native) || !scanMatches(fileNameOf(native), extensions))
            continue;
        const long f = plan.snapshot.find(native);
        if (f >= 0) {
            // The first row naming a file keeps it. Any later row becomes Doubled with no file.
            if (claimedBy[static_cast<size_t>(f)] >= 0) {
                plan.rows[i] = SyncState::Doubled;
                plan.doubledPaths.push_back(native);
                continue;
            }
            claimedBy[static_cast<size_t>(f)] = static_cast<long>(i);
            plan.rowFile[i] = f;
            plan.rows[i] = provesUnchanged(row, files[static_cast<size_t>(f)]) ? SyncState::Unchanged : SyncState::Changed;
            continue;
        }
        // Not listed: a folder the walk could not enter, or a file gone.
        struct stat st {};
        // stat follows links. A file found this way is compared and kept in unwalked but is never
        // claimed, so it cannot turn up as new or as a move target.
        if (::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            const SnapshotFile file {native, static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec)};
            plan.rows[i] = provesUnchanged(row, file) ? SyncState::Unchanged : SyncState::Changed;
            // The index is taken before the push, so it points at the entry about to be added.
            plan.rowFile[i] = -2 - static_cast<long>(plan.unwalked.size());
            plan.unwalked.push_back(file);
            continue;
        }
        // This covers a failed stat as well as a path that is not a regular file.
        plan.rows[i] = SyncState::Missing;
        goneRows.push_back(i);
        gone.push_back({&row, native, recordedTime(row)});
    }

    // unclaimedIndex maps the matcher's positions back to snapshot indices.
    std::vector<size_t> unclaimedIndex;
    std::vector<UnclaimedFile> unclaimed;
    for (size_t f = 0; f < files.size(); ++f)
        if (claimedBy[f] < 0) {
            unclaimedIndex.push_back(f);
            unclaimed.push_back({files[f].path, files[f].size, files[f].modified});
        }
    const auto follows = matchMovedFiles(gone, unclaimed, identity, stop);
    // The states set so far stay in the plan, but complete false keeps applySync from acting on
    // it.
    if (stop && stop()) {
        plan.complete = false;
        return plan;
    }
    for (size_t g = 0; g < gone.size(); ++g) {
        if (!follows[g])
            continue;
        const size_t f = unclaimedIndex[*follows[g]];
        plan.rows[goneRows[g]] = SyncState::Moved;
        plan.rowFile[goneRows[g]] = static_cast<long>(f);
        // Claiming the file keeps it out of newFiles.
        claimedBy[f] = static_cast<long>(goneRows[g]);
    }
    for (size_t f = 0; f < files.size(); ++f)
        if (claimedBy[f] < 0)
            plan.newFiles.push_back(f);
    plan.complete = true;
    return plan;
}

SyncOutcome applySync(const SyncPlan& plan, const std::vector<CListData*>& records, const ReadRecordsFn& read,
                      bool removeMissing, const std::function<bool()>& stop,
                      const std::function<void(size_t, size_t)>& onRead)
{
    SyncOutcome out;
    out.removeMissing = removeMissing;
    // Nothing is touched for a stopped plan, and all counts stay zero.
    if (!plan.complete)
        return out;
    // Jobs: the changed rows (and moved ones whose file changed since) under their own
    // paths, then the new files.
    std::vector<FileJob> jobs;
    std::vector<long> jobRow; // the row read again, -1 for a new file
    for (size_t i = 0; i < records.size(); ++i) {
        CListData& row = *records[i];
        switch (plan.rows[i]) {
        case SyncState::Unchanged:
            ++out.unchanged;
            break;
        case SyncState::Moved: {
            // planSync set rowFile for every Moved row, so fileOf is non-null here.
            const SnapshotFile& file = *plan.fileOf(i);
            // The row is relinked first. It is read again only when the size or time it recorded
            // differ from the file it now follows.
            followFile(row, file.path);
            out.moved.push_back(&row);
            if (!recordsFile(row, file)) {
                jobs.push_back({file.path, file.path, factsOf(file)});
                jobRow.push_back(static_cast<long>(i));
            }
            break;
        }
        case SyncState::Changed: {
            const SnapshotFile& file = *plan.fileOf(i);
            // The job pairs the row's own stored name with the native path the disk showed.
            jobs.push_back({std::string(row.dateiname()), file.path, factsOf(file)});
            jobRow.push_back(static_cast<long>(i));
            break;
        }
        case SyncState::Missing:
            // Missing rows are marked only when they are kept. Either way they are handed back in
            // missing.
            if (!removeMissing)
                row.setMarked(true);
            out.missing.push_back(&row);
            break;
        case SyncState::Outside:
        case SyncState::Doubled:
            break;
        }
    }
    for (size_t f : plan.newFiles) {
        const SnapshotFile& file = plan.snapshot.files()[f];
        jobs.push_back({file.path, file.path, factsOf(file)});
        jobRow.push_back(-1);
    }
    if (jobs.empty())
        return out;

    // fresh and answered are indexed like jobs, and read reports each record by its job position.
    std::vector<std::unique_ptr<CListData>> fresh(jobs.size());
    std::vector<bool> answered(jobs.size(), false);
    size_t done = 0;
    // Once stop says yes, out.stopped stays true, because the lambda returns it rather than asking
    // again.
    read(jobs,
         [&](size_t i, std::unique_ptr<CListData> record) {
             fresh[i] = std::move(record);
             answered[i] = true;
             if (onRead)
                 onRead(++done, jobs.size());
         },
         [&] {
             if (stop && stop())
                 out.stopped = true;
             return out.stopped;
         });
    for (size_t i = 0; i < jobs.size(); ++i) {
        // A job never answered was cut off by a stop and is not reported. An answered job with a
        // null record counts as unreadable.
        if (!fresh[i]) {
            if (answered[i])
                out.unreadable.push_back(jobs[i].nativePath);
            continue;
        }
        if (jobRow[i] >= 0) {
            const size_t r = static_cast<size_t>(jobRow[i]);
            CListData& row = *records[r];
            // Only Changed rows are compared first. A moved row that was read always takes the
            // data.
            if (plan.rows[r] == SyncState::Changed) {
                // A file that reads as the row says (only touched, or a row read in the second
                // its file was written) leaves the row as it is.
                CListData taken(row);
                takeFileData(taken, *fresh[i]);
                // The list date and the file type are restored on the copy, so that neither can
                // make the comparison differ.
                taken.m_dtListe = row.m_dtListe;
                taken.m_nDateityp = row.m_nDateityp; // not stored: a loaded row may not know it
                if (taken == row) {
                    // Such a row is left untouched, its list date included.
                    ++out.unchanged;
                    continue;
                }
                out.changed.push_back(&row);
            }
            takeFileData(row, *fresh[i]);
        } else {
            // added follows job order, which for new files is the walk order of newFiles.
            out.added.push_back(std::move(fresh[i]));
        }
    }
    return out;
}

} // namespace rh
