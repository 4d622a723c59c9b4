/*
 * Copies the audio files of catalogue rows into a target folder. copyAudioFiles drives a CopyRun
 * row by row. Each row's path is resolved, and its target folder and name are built (flat or below
 * the target in the source's folders, with an optional running number) and checked. In a trial the
 * target is then planned against a PlannedNames set; in a real run it is queued on a CopyBatch,
 * whose callback reports the result later. Results go into an AudioCopySummary and the report's
 * callbacks. trimmedCopyTarget and prepareCopyTarget shape and create the target before a run.
 */
#include "core/fileops/AudioCopy.h"

#include "core/base/FileNames.h"
#include "core/base/Format.h"
#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/FileErrorText.h"
#include "core/catalogue/ListData.h"
#include "core/fileops/FileNameRules.h"
#include "core/fileops/PlannedNames.h"
#include "core/fileops/SafeFileOps.h"
#include "core/journal/JournalOperation.h"

#include <optional>
#include <cerrno>

namespace rh {

std::string trimmedCopyTarget(std::string_view target)
{
    while (!target.empty() && target.back() == ' ')
        target.remove_suffix(1);
    // The size test keeps a lone separator, so "/" stays "/" while "/media/usb/ " becomes
    // "/media/usb".
    while (target.size() > 1 && isSeparatorIn(target, target.back()))
        target.remove_suffix(1);
    return std::string(target);
}

std::optional<std::string> prepareCopyTarget(const std::string& target, bool trial)
{
    if (target.empty())
        return tr(427);
    // A trial refuses only an empty text; a real run also creates the folder and gives 428 with
    // the target when that fails.
    if (!trial && !createDirectory(target))
        return tr(428, target);
    return std::nullopt;
}

std::string runningNumberPrefix(int number, int digits)
{
    // The width goes into the format text: digits 3 and number 7 give "%03d_" and so "007_".
    return format("%0" + std::to_string(digits) + "d_", number);
}

namespace {

class CopyRun {
public:
    CopyRun(const CProjektData& params, const AudioCopySettings& settings, bool trial, const AudioCopyReport& report,
            AudioCopySummary& summary)
        : m_params(params), m_settings(settings), m_target(nativePath(settings.target)), m_trial(trial), m_report(report),
          m_summary(summary), m_number(settings.startNumber), m_batch(CopyOptions {OnClash::NextFreeName})
    {
    }

    void copy(const CListData& record)
    {
        const std::string source = resolveAudioPath(m_params, record.dateiname());
        const SplitPath parts = SplitPath::of(source);
        const std::string folder = targetFolder(parts);
        // The number advances as soon as a row gets here, so a row that then fails a check still
        // uses up its number.
        const std::string prefix = m_settings.numbered ? runningNumberPrefix(m_number++, m_settings.digits) : std::string();
        const std::string fileName = prefix + parts.fileName();
        const std::string target = folder + fileName;
        if (const NameProblem problem = checkFileName(fileName); problem != NameProblem::None)
            return fail(source, nameProblemText(problem));
        // The name check covers only the file name; a kept source folder could still lead out of
        // the target.
        if (!staysInside(m_target, target)) // a stored path with ".." in it
            return fail(source, nameProblemText(NameProblem::Separator));
        // In a trial m_planned stands in for the disk. A name picked for an earlier row counts as
        // taken, so two rows with the same name show the "_n" a real run would give.
        if (m_trial) {
            if (!m_planned.exists(source))
                return fail(source, fileErrorText(ENOENT));
            bool renamed = false;
            const std::string copiedTo = m_planned.firstFree(target, renamed);
            m_planned.take(copiedTo);
            return copied(source, copiedTo, renamed);
        }
        if (!createDirectory(folder))
            log(tr(428, folder)); // the copy below fails and says why
        // The result arrives through the callback rather than here. The callback captures this, so
        // finish must run while the CopyRun still exists.
        m_batch.add(source, target, [this, source](const FileOpResult& result) {
            if (result.ok)
                copied(source, result.path, result.nameChanged);
            else
                fail(source, result.error.text);
        });
    }

    // Every copy begun is finished and reported.
    void finish() { m_batch.finish(); }

private:
    std::string targetFolder(const SplitPath& source) const
    {
        // Flat: every file lands directly in the target, so equal names from different folders
        // meet, and the batch's NextFreeName renames the later ones.
        if (!m_settings.keepFolders)
            return m_target + "/";
        std::string dir = nativePath(source.dir);
        // The whole source folder is put below the target, and a relative folder gets a slash
        // first, so the target keeps the source's folder tree.
        return m_target + (dir.starts_with('/') ? dir : "/" + dir);
    }

    void copied(const std::string& source, const std::string& target, bool renamed)
    {
        if (renamed)
            log(tr(435, target));
        ++m_summary.copied;
        if (m_report.copied)
            m_report.copied(source, target);
    }

    void fail(const std::string& source, const std::string& reason) { m_summary.failed.push_back({source, reason}); }

    void log(const std::string& line)
    {
        if (m_report.log)
            m_report.log(line);
    }

    const CProjektData& m_params;
    const AudioCopySettings& m_settings;
    const std::string m_target;
    const bool m_trial;
    const AudioCopyReport& m_report;
    AudioCopySummary& m_summary;
    int m_number;
    PlannedNames m_planned;
    CopyBatch m_batch;
};

} // namespace

AudioCopySummary copyAudioFiles(const std::vector<CListData*>& rows, const CProjektData& params,
                                const AudioCopySettings& settings, bool trial, ProgressPort& progress,
                                const AudioCopyReport& report)
{
    AudioCopySummary summary;
    // A trial has no operation, since it writes nothing.
    std::optional<JournalOperation> operation; // before the run: its last copies finish inside
    if (!trial)
        operation.emplace("Kopieren");
    CopyRun run(params, settings, trial, report, summary);
    progress.start(static_cast<int>(rows.size()), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        run.copy(*rows[i]);
        // The position counts finished rows. The stop test follows the row, so a stopped run still
        // completes the row it was on.
        progress.position(static_cast<int>(i + 1));
        if (stopConfirmed(progress)) {
            summary.cancelled = true;
            break;
        }
    }
    // finish runs even after a stop, so copies already queued are completed and counted.
    run.finish();
    progress.end();
    const auto line = [&report](int id) {
        if (report.log)
            report.log(tr(id));
    };
    // With failures and no stop, no closing line is logged here; the caller gets the failures in
    // summary.failed.
    if (summary.cancelled)
        line(437);
    else if (summary.failed.empty())
        line(436);
    return summary;
}

} // namespace rh
