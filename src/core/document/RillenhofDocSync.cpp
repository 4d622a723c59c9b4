// CRillenhofDoc: "Abgleichen", the project brought up to date with its folders.
#include "core/document/RillenhofDoc.h"

#include "core/base/StringTable.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/sync/DiskFileIdentity.h"
#include "core/sync/ProjectSync.h"

namespace rh {
namespace {

// One line per record that is Changed, Moved or Missing; unchanged records give none. The index i
// serves both plan.rows and records, so records is the vector planSync was given.
std::vector<SyncListLine> listLines(const SyncPlan& plan, const std::vector<CListData*>& records,
                                    const CProjektData& params)
{
    std::vector<SyncListLine> lines;
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const SyncState state = plan.rows[i];
        if (state == SyncState::Changed)
            lines.push_back({SyncListLine::Kind::Changed, plan.fileOf(i)->path, {}});
        else if (state == SyncState::Moved)
            lines.push_back({SyncListLine::Kind::Moved, plan.fileOf(i)->path,
                             resolveAudioPath(params, records[i]->dateiname())});
        else if (state == SyncState::Missing)
            lines.push_back({SyncListLine::Kind::Missing, resolveAudioPath(params, records[i]->dateiname()), {}});
    }
    return lines;
}

} // namespace

SyncSummary CRillenhofDoc::syncProject(const SyncRequest& request, const SyncChoice& choice)
{
    SyncSummary summary;
    if (choice.markTouchedRows)
        clearSelection();
    progress().clearCancel();
    progress().start(0, 302);
    // Every record takes part in the sync, not only the displayed ones.
    std::vector<CListData*> records;
    records.reserve(m_records.size());
    for (const auto& r : m_records)
        records.push_back(r.get());

    Ticker ticker;
    bool stopped = false;
    // The cancel request is tested at most once per tick and is taken without confirmation; once
    // true, the answer stays true.
    const auto stop = [&] {
        if (!stopped && ticker.due() && progress().cancelRequested())
            stopped = true;
        return stopped;
    };
    const bool shell = settings().get(key::kAllgemeinShell) != 0;
    const ReadRecordsFn read = [&](const std::vector<FileJob>& jobs, const AudioRecordReader::RecordFn& onRecord,
                                   const std::function<bool()>& shouldStop) {
        files().readRecords(jobs, shell, onRecord, shouldStop);
    };
    // File identity is found with the same reader and shell setting as the reads during applySync.
    DiskFileIdentity identity(read);
    const SyncPlan plan = planSync(records, m_params, request, identity, stop);
    // A walk that did not finish changes nothing; the summary only reports it.
    if (!plan.complete) {
        progress().end();
        summary.walkStopped = true;
        return summary;
    }
    summary.lines = listLines(plan, records, m_params);
    summary.doubled = plan.doubledPaths;
    // A trial run only counts what the plan would do, and neither records nor views change.
    if (choice.trialRun) {
        progress().end();
        summary.added = plan.newFiles.size();
        summary.changed = plan.count(SyncState::Changed);
        summary.moved = plan.count(SyncState::Moved);
        summary.missing = plan.count(SyncState::Missing);
        summary.unchanged = plan.count(SyncState::Unchanged);
        return summary;
    }

    SyncOutcome out = applySync(
        plan, records,
        [&](const std::vector<FileJob>& jobs, const AudioRecordReader::RecordFn& onRecord,
            const std::function<bool()>& shouldStop) {
            // Each read during applySync restarts the progress with its own job count.
            progress().start(static_cast<int>(jobs.size()), 302);
            read(jobs, onRecord, shouldStop);
        },
        choice.removeMissing, stop, [&](size_t done, size_t) {
            if (ticker.due())
                progress().position(static_cast<int>(done));
        });
    progress().end();

    summary.changed = out.changed.size();
    summary.moved = out.moved.size();
    summary.unchanged = out.unchanged;
    summary.unreadable = out.unreadable;
    summary.stopped = out.stopped;
    summary.added = out.added.size();
    if (choice.markTouchedRows) {
        for (CListData* r : out.changed)
            r->setMarked(true);
        for (CListData* r : out.moved)
            r->setMarked(true);
    }
    for (auto& record : out.added) {
        CListData* added = appendRecord(std::move(record));
        setDisplayed(added, true);
        if (choice.markTouchedRows)
            added->setMarked(true);
    }
    // Missing records are either erased and counted as removed, or kept and counted as missing;
    // either way the document counts as modified.
    if (choice.removeMissing) {
        summary.removed = out.missing.size();
        eraseRecords(out.missing);
    } else {
        summary.missing = out.missing.size();
    }
    if (summary.changed || summary.moved || summary.added || summary.removed || summary.missing)
        m_modified = true;
    setRowCount();
    refreshViews();
    return summary;
}

} // namespace rh
