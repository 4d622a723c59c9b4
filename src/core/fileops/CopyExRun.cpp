/*
 * Copies or moves the files of records into a layout of CopyExRules. copyOrMoveFiles feeds each
 * record to a CopyExRunner, which plans the target, treats a file already in place as done, and
 * picks a free name. It then reports a trial, queues a copy on a CopyBatch, or moves the file at
 * once; a successful move updates the record. Each row gets a "Von"/"Nach" entry in the log, kept
 * in row order. finish completes the queued copies and syncs folders before the closing lines.
 */
#include "core/fileops/CopyExRun.h"

#include "core/base/FileNames.h"
#include "core/base/Format.h"
#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/fileops/FolderSyncs.h"
#include "core/fileops/SafeFileOps.h"
#include "core/journal/JournalOperation.h"

#include <optional>
#include <sys/stat.h>

namespace rh {
namespace {

bool isSameFile(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    // The same device and inode mean one file, even under another path spelling. If either stat
    // fails, as for a target not yet there, the files count as different.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

class CopyExRunner {
public:
    CopyExRunner(const CProjektData& params, const CopyExOptions& options, CopyExSummary& summary,
                 const std::function<void(const std::string&)>& log)
        : m_params(params), m_options(options), m_summary(summary), m_log(log),
          m_batch(CopyOptions {OnClash::NextFreeName})
    {
    }

    void row(CListData* record)
    {
        const std::string source = resolveAudioPath(m_params, record->dateiname());
        const CopyExTarget planned = copyExTarget(*record, source, m_options.choice);
        if (!planned.problem.empty())
            return report(source, planned.path, false, planned.problem);
        // A file that already is where it belongs (a repeated run) is done, not made its own "_1".
        if (isSameFile(source, planned.path))
            return report(source, planned.path, false, {});
        // The planned path may come back changed; the log then notes this with 452.
        const UniqueName unique = uniqueFileName(planned.path);
        // The missing-source check comes after the name is chosen, so a failed row still shows the
        // target it would have had.
        if (!isExistingFile(source))
            return report(source, unique.path, unique.changed, std::string(loadString(448)));
        // A trial stops after the checks and creates no folder.
        if (m_options.trial)
            return report(source, unique.path, unique.changed, {});
        const std::string folder = SplitPath::of(unique.path).folder();
        if (!createDirectory(folder))
            return report(source, unique.path, unique.changed, tr(428, folder));
        if (!m_options.deleteSource) {
            // Copies are synced in groups; their lines follow when the group is done.
            m_batch.add(source, unique.path, [this, source, changed = unique.changed](const FileOpResult& r) {
                // The entry is logged when the batch reports the copy. A name changed during
                // planning or by a clash at copy time both count.
                logRow(source, r.path, changed || r.nameChanged, r.ok ? std::string() : r.error.text);
            });
            return;
        }
        // Taken meanwhile: the next free name, never the file that is there.
        MoveOptions move;
        move.onClash = OnClash::NextFreeName;
        move.deleteSource = m_options.toTrash ? DeleteMode::ToTrash : DeleteMode::Direct;
        const FileOpResult r = moveFile(source, unique.path, move);
        // When the move got as far as a copy, the log names where the file landed even if the move
        // then failed; otherwise it names the planned path.
        report(source, r.copied || r.ok ? r.path : unique.path, unique.changed || r.nameChanged, r.ok ? std::string() : r.error.text);
        if (r.ok) {
            // Only a successful move changes the record (new path, list date, moved list). Its
            // source and target go to m_syncs for the final sync.
            m_syncs.renamed(source, r.path);
            record->setDateiname(r.path);
            record->touchListDate();
            m_summary.moved.push_back(record);
        }
    }

    // Every copy is named and every move is on the disk (folders synced) before the project is saved.
    void finish()
    {
        m_batch.finish();
        m_syncs.syncAll();
    }

private:
    // The log entry of a row done at once; copies still in a group go first, so the log keeps
    // the row order.
    void report(const std::string& source, const std::string& target, bool nameChanged, const std::string& failure)
    {
        // Finishing the batch first logs every queued copy before this row's entry.
        m_batch.finish();
        logRow(source, target, nameChanged, failure);
    }

    void logRow(const std::string& source, const std::string& target, bool nameChanged, const std::string& failure)
    {
        m_log(format("Von: %s", source));
        m_log(format("Nach: %s", target));
        if (failure.empty()) {
            m_log(std::string(loadString(439)) + (nameChanged ? "   (" + std::string(loadString(452)) + ")" : ""));
        } else {
            m_log(std::string(loadString(440)) + " - " + failure);
            ++m_summary.errors;
            m_summary.failed.push_back({source, failure});
        }
        // The empty line separates the entries of two rows.
        m_log({});
    }

    const CProjektData& m_params;
    const CopyExOptions& m_options;
    CopyExSummary& m_summary;
    const std::function<void(const std::string&)>& m_log;
    CopyBatch m_batch;
    FolderSyncs m_syncs;
};

} // namespace

std::optional<std::string> checkCopyExRoot(const std::string& rootText)
{
    // Only blank text is refused here; the root is not checked on disk.
    if (trimmed(rootText).empty())
        return std::string(loadString(441));
    return std::nullopt;
}

CopyExSummary copyOrMoveFiles(const std::vector<CListData*>& records, const CProjektData& params,
                              const CopyExOptions& options, ProgressPort& progress,
                              const std::function<void(const std::string& line)>& log)
{
    CopyExSummary summary;
    std::optional<JournalOperation> operation; // before the runner: its last copies finish inside
    if (!options.trial)
        operation.emplace(options.deleteSource ? "Verschieben" : "Kopieren");
    CopyExRunner runner(params, options, summary, log);
    progress.start(static_cast<int>(records.size()), 0);
    for (size_t i = 0; i < records.size(); ++i) {
        runner.row(records[i]);
        progress.position(static_cast<int>(i + 1));
        if (stopConfirmed(progress)) {
            summary.cancelled = true;
            break;
        }
    }
    runner.finish();
    progress.end();
    // The closing line uses 449 with the error count or 447 for a trial, and 443 or 442 for a real
    // run. The stop note 437 follows it.
    if (options.trial)
        log(summary.errors ? tr(449, summary.errors) : std::string(loadString(447)));
    else
        log(summary.errors ? tr(443, summary.errors) : std::string(loadString(442)));
    if (summary.cancelled)
        log(std::string(loadString(437)));
    return summary;
}

} // namespace rh
