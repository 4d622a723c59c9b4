/*
 * Renames audio files after a name pattern filled from each record's tags, then points the records
 * at their new paths. newNameOf builds the old path, the new path and any name problem.
 * renameFromTags either simulates each rename against PlannedNames in a trial or renames without
 * replacing. It reports every row through onRow, lists the failures in the summary, and syncs the
 * changed folders once at the end.
 */
#include "core/fileops/TagRename.h"

#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/FileErrorText.h"
#include "core/catalogue/ListData.h"
#include "core/fileops/FileNameRules.h"
#include "core/fileops/FolderSyncs.h"
#include "core/fileops/PlannedNames.h"
#include "core/fileops/SafeFileOps.h"
#include "core/journal/JournalOperation.h"

#include <cerrno>
#include <optional>

namespace rh {

NewName newNameOf(const CListData& record, const CProjektData& params, const std::string& pattern)
{
    NewName name;
    name.oldPath = resolveAudioPath(params, record.dateiname());
    const SplitPath parts = SplitPath::of(name.oldPath);
    const std::string newName = substituteNamePattern(pattern, record);
    // The old extension is appended to the filled pattern, so a file ending in .mp3 keeps .mp3.
    const std::string fileName = newName + parts.ext;
    name.newPath = parts.folder() + fileName;
    // A "\" typed into the pattern was meant as a folder level (tag values never bring one).
    const bool folderLevel = newName.find('\\') != std::string::npos;
    name.problem = nameProblemText(folderLevel ? NameProblem::Separator : checkFileName(fileName));
    return name;
}

namespace {

// What a trial run finds for one file, with the names it would take and free.
std::string trialProblem(const NewName& name, PlannedNames& planned)
{
    // The old path must still exist in the plan, because an earlier trial rename may already have
    // freed it.
    if (!planned.exists(name.oldPath))
        return fileErrorText(ENOENT);
    if (planned.exists(name.newPath))
        return fileErrorText(EEXIST);
    // Freeing before taking lets a later row reuse this old name. A swap of two names still
    // reports a clash on the first row, as a real no-replace rename would.
    planned.free(name.oldPath);
    planned.take(name.newPath);
    return {};
}

} // namespace

RenameSummary renameFromTags(const std::vector<CListData*>& rows, const CProjektData& params, const RenameRequest& request,
                             ProgressPort& progress, const std::function<void(const RenameRow&)>& onRow)
{
    RenameSummary summary;
    PlannedNames planned;
    FolderSyncs syncs; // before the caller saves the project with the new names
    std::optional<JournalOperation> operation;
    if (!request.trial)
        operation.emplace("Umbenennen");
    progress.start(static_cast<int>(rows.size()), 0);
    Ticker ticker;
    int counter = 0;
    for (CListData* record : rows) {
        ++counter;
        const NewName name = newNameOf(*record, params, request.pattern);
        RenameRow row {record, name.oldPath, name.newPath, RenameRow::State::Renamed, name.problem};
        if (!row.reason.empty()) {
            row.state = RenameRow::State::Failed;
        } else if (name.newPath == name.oldPath) {
            row.state = RenameRow::State::Unchanged;
        } else if (request.trial) {
            row.reason = trialProblem(name, planned);
        } else if (FileError error; !renameNoReplace(name.oldPath, name.newPath, &error)) {
            row.reason = error.text;
        } else {
            syncs.renamed(name.oldPath, name.newPath);
            // The record changes only after a successful rename, so a failed row keeps its old
            // path.
            record->setDateiname(name.newPath);
            record->touchListDate();
        }
        if (!row.reason.empty()) {
            row.state = RenameRow::State::Failed;
            summary.failed.push_back({row.oldPath, row.reason});
        } else if (row.state == RenameRow::State::Renamed) {
            ++summary.renamed;
        }
        if (onRow)
            onRow(row);
        // Progress and the stop check run only when the ticker is due. A stop ends the loop after
        // the current row, and folders renamed so far are still synced.
        if (ticker.due()) {
            progress.position(counter);
            if (stopConfirmed(progress)) {
                summary.cancelled = true;
                break;
            }
        }
    }
    syncs.syncAll();
    progress.end();
    return summary;
}

} // namespace rh
