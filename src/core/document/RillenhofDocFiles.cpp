// CRillenhofDoc: opening, saving with sub-projects, merging and adding files.
#include "core/document/RillenhofDoc.h"

#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/diag/MySignal.h"
#include "core/journal/JournalOperation.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace rh {
namespace {

// The code page's lower-case mapping, the inverse of upperCodePage.
char32_t lowerCodePage(char32_t cp)
{
    // ASCII capitals move up by 32, and the block from 0xC0 to 0xDE moves up by 0x20 too, except
    // 0xD7, which the code keeps as it is; for example 0xC9 gives 0xE9.
    if (cp >= 'A' && cp <= 'Z')
        return cp + ('a' - 'A');
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    // These four capitals lie outside that block, so each is mapped one by one; 0x0178 is the only
    // one whose lower case falls back into the one-byte range, at 0x00FF.
    switch (cp) {
    case 0x0160: return 0x0161;
    case 0x0152: return 0x0153;
    case 0x017D: return 0x017E;
    case 0x0178: return 0x00FF;
    default: return cp;
    }
}

// The text is decoded from UTF-8 one code point at a time (nextCodePoint moves i on) and encoded
// again, so the result can differ in byte length; the reserve is only a hint.
std::string toLowerCodePage(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        appendUtf8(out, lowerCodePage(nextCodePoint(text, i)));
    return out;
}

// Only the extension is upper-cased, so ".rhof" and ".Rhof" both match; the caller passes upperExt
// already upper-case and with its dot, as in ".RHOF".
bool hasExtension(std::string_view path, std::string_view upperExt)
{
    return toUpperCodePage(SplitPath::of(path).ext) == upperExt;
}

// What the readers gave for a list of files: a record or none (unreadable) for every file
// they answered; files not sent after a cancel stay unanswered.
struct ReadBatch {
    // Indexed like the jobs, since the reader reports each result with its job's index and in any
    // order.
    std::vector<std::unique_ptr<CListData>> records;
    // Tells a file the reader failed on (answered, null record) apart from one never handed out
    // after a cancel (not answered, null record).
    std::vector<bool> answered;
    // Counts answered files, failed ones included; it drives the progress position.
    int done = 0;
};

// Reads the files over all reader workers. Every 1000 ms the progress moves on and the cancel
// test runs; a cancel the user confirms stops handing out files (the running ones finish).
ReadBatch readFileJobs(DocFileAccess& files, const std::vector<FileJob>& jobs, ProgressPort& progress)
{
    // Both vectors are sized before reading, so the callback can store by index without ever
    // growing them.
    ReadBatch batch;
    batch.records.resize(jobs.size());
    batch.answered.assign(jobs.size(), false);
    Ticker ticker;
    bool stopped = false;
    files.readRecords(
        jobs, settings().get(key::kAllgemeinShell) != 0,
        [&batch](size_t i, std::unique_ptr<CListData> r) {
            batch.records[i] = std::move(r);
            batch.answered[i] = true;
            ++batch.done;
        },
        [&] {
            if (stopped || !ticker.due())
                return stopped;
            progress.position(batch.done);
            if (progress.cancelRequested()) {
                stopped = progress.confirmStop();
                if (!stopped)
                    progress.clearCancel();
            }
            return stopped;
        });
    return batch;
}

} // namespace

// The dialog and the check both work on a copy of the criteria with the scope set to Project, so a
// cancel or an invalid search leaves the open project and its criteria untouched.
FileResult CRillenhofDoc::openFile(const std::string& path)
{
    SearchCriteria criteria = m_criteria;
    criteria.scope = SearchScope::Project;
    if (m_env.dialogs && !m_env.dialogs->searchBeforeOpen(criteria, path))
        return FileResult::cancelled();
    if (auto error = checkSearchCriteria(criteria))
        return FileResult::failed(std::string(loadString(error->messageId)));
    // Taken before reading: a save by another program while we read makes the stamp differ.
    const ProjectFileStamp stamp = ProjectFileStamp::of(path);
    ProjectReadResult read = readProjectFile(path, {}, progress());
    if (!read.ok())
        return FileResult::failed(read.message);

    // The old content is dropped only after a successful read, so a file that fails to read leaves
    // the open project as it was.
    clear();
    m_criteria = criteria;
    m_params = std::move(read.params);
    m_records.reserve(read.records.size());
    for (auto& r : read.records)
        appendRecord(std::move(r));
    // Only the records that meet the criteria are displayed; those read after a cancel never.
    displayMatching(0, m_records.size(), read.hiddenFrom, RecordMatcher(m_criteria));
    // Path, journal project and stamp follow the records; a freshly read project counts as
    // unmodified.
    m_path = path;
    setJournalProject(journalProjectName(path));
    m_fileStamp = stamp;
    m_modified = false;
    setRowCount();
    refreshViews();
    applyResultSort();
    return FileResult::ok();
}

// Sub-projects are written first, and that step can add ".RHOF" to the stored sub-project names,
// so the main file then holds the completed names.
FileResult CRillenhofDoc::saveFile(const std::string& path)
{
    if (settings().get(key::kAllgemeinSaveSubProjekte) != 0)
        saveSubProjects(path);
    RH_TRACE_SCOPE("CRillenhofDoc::Save");
    std::vector<CListData*> all;
    all.reserve(m_records.size());
    for (const auto& r : m_records)
        all.push_back(r.get());
    std::vector<CListData*> selected;
    // Selected rows index the displayed list, not m_records, so each is mapped to its record
    // before saving.
    for (int row : selectedRows())
        selected.push_back(m_displayed[static_cast<size_t>(row)]);
    const SaveResult result = saveProjectFile(path, m_params, all, selected, progress());
    if (!result.ok)
        return FileResult::failed(result.message);
    m_path = path;
    setJournalProject(journalProjectName(path));
    // The stamp is taken after our own write, so fileChangedOnDisk does not report this save as a
    // change by another program.
    m_fileStamp = ProjectFileStamp::of(path);
    m_modified = false;
    return FileResult::ok();
}

bool CRillenhofDoc::fileChangedOnDisk() const
{
    // A document never saved or opened has an empty path and is never reported as changed.
    return !m_path.empty() && changedSince(m_path, m_fileStamp);
}

void CRillenhofDoc::saveSubProjects(const std::string& projectPath)
{
    // Names that differ only in case are one sub-project.
    std::set<std::string> names;
    // Each record's sub-project name is collected in lower case, so "Live.RHOF" and "live.rhof"
    // become the single entry "live.rhof"; records without one are skipped.
    for (const auto& r : m_records) {
        if (r->projektdatei().empty())
            continue;
        // A name without an extension is completed in the record itself, "Live" becoming
        // "Live.RHOF"; this happens even when no dialog follows below.
        if (SplitPath::of(r->projektdatei()).ext.empty())
            r->setProjektdatei(std::string(r->projektdatei()) + ".RHOF");
        names.insert(toLowerCodePage(r->projektdatei()));
    }
    if (names.empty() || !m_env.dialogs)
        return;
    std::vector<std::string> sorted(names.begin(), names.end());
    // The set is ordered byte by byte; the dialog gets the names sorted without regard to case.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) { return compareNoCaseAZ(a, b) < 0; });
    notify(HINT_REFRESH);
    // The sub-projects go into the main project's folder; a bare file name has an empty parent,
    // which becomes "." below.
    const std::string directory = std::filesystem::path(projectPath).parent_path().string();
    const std::vector<std::string> chosen = m_env.dialogs->chooseSubProjects(title(), sorted, directory);

    std::vector<CListData*> all;
    for (const auto& r : m_records)
        all.push_back(r.get());
    for (const std::string& name : chosen) {
        if (!names.contains(name))
            continue; // only names the dialog was offered
        RH_TRACE_SCOPE("CRillenhofDoc::Save Sub");
        // The file name is the lower-cased form collected above.
        const std::string target = (std::filesystem::path(directory.empty() ? "." : directory) / name).string();
        // Every sub-project file gets all records together with its name; a failed file is
        // reported and the remaining ones are still written.
        const SaveResult result = saveSubProjectFile(target, m_params, all, name, progress());
        if (!result.ok && m_env.messages)
            m_env.messages->message(MessageKind::Error, result.message);
    }
}

bool CRillenhofDoc::mergeProjectFile(const std::string& path, bool useName)
{
    ProjectReadOptions options;
    options.mode = ProjectReadMode::Merge;
    // With useName the source name is the file name with its extension, so "C:\p\Live.rhof" gives
    // "Live.rhof".
    if (useName) {
        const SplitPath p = SplitPath::of(path);
        options.sourceName = p.name + p.ext;
    }
    ProjectReadResult read = readProjectFile(nativePath(path), options, progress());
    if (!read.ok()) {
        if (m_env.messages)
            m_env.messages->message(MessageKind::Error, read.message);
        return false;
    }
    for (size_t i = 0; i < read.records.size(); ++i) {
        CListData* r = appendRecord(std::move(read.records[i]));
        // Records at an index below hiddenFrom are displayed; those read after a cancel are
        // appended but stay hidden.
        if (i < read.hiddenFrom)
            setDisplayed(r, true);
    }
    if (!read.records.empty())
        m_modified = true;
    // True only when at least one record came in, and only then is the document marked modified.
    return !read.records.empty();
}

bool CRillenhofDoc::takeReadRecord(std::unique_ptr<CListData> record, bool answered, const std::string& path)
{
    // No record and answered means the reader failed, and the path joins the unreadable list; no
    // record and not answered (after a cancel) is dropped without a report.
    if (!record) {
        if (answered)
            m_unreadable.push_back(path);
        return false;
    }
    CListData* added = appendRecord(std::move(record));
    // New records are displayed and marked, so the rows just added stand out.
    setDisplayed(added, true);
    added->setMarked(true);
    return true;
}

bool CRillenhofDoc::addAudioFile(const std::string& path, const std::optional<FileFacts>& facts)
{
    std::unique_ptr<CListData> record;
    // One job with no stop test; if the reader hands back no record, the path counts as
    // unreadable, since answered is passed as true.
    const FileJob job {path, resolveAudioPath(m_params, path), facts};
    files().readRecords({job}, settings().get(key::kAllgemeinShell) != 0,
                        [&record](size_t, std::unique_ptr<CListData> r) { record = std::move(r); }, {});
    return takeReadRecord(std::move(record), true, path);
}

void CRillenhofDoc::addFiles(const std::vector<std::string>& paths)
{
    clearSelection();
    progress().clearCancel();
    progress().start(static_cast<int>(paths.size()), 302);

    // Read every audio file first (over all workers), then add in the order given.
    std::vector<FileJob> jobs;
    // SIZE_MAX marks a project file. For paths a.mp3, b.RHOF, c.flac this gives 0, SIZE_MAX, 1
    // with the jobs a.mp3 and c.flac.
    std::vector<size_t> jobOfPath(paths.size(), SIZE_MAX);
    for (size_t i = 0; i < paths.size(); ++i) {
        if (hasExtension(paths[i], ".RHOF"))
            continue;
        jobOfPath[i] = jobs.size();
        jobs.push_back({paths[i], resolveAudioPath(m_params, paths[i]), std::nullopt});
    }
    ReadBatch read = readFileJobs(files(), jobs, progress());

    bool added = false;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (jobOfPath[i] == SIZE_MAX) {
            // The call stands before "|| added", so it runs for every path even after an earlier
            // one added something.
            added = mergeProjectFile(paths[i], true) || added;
            continue;
        }
        const size_t j = jobOfPath[i];
        added = takeReadRecord(std::move(read.records[j]), read.answered[j], paths[i]) || added;
    }
    progress().end();
    if (added)
        m_modified = true;
    setRowCount();
    refreshViews();
    if (!m_unreadable.empty() && m_env.errors)
        m_env.errors->showErrorList(std::string(loadString(329)), m_unreadable, false);
    // The list is shown once and emptied, so the next batch starts without old entries.
    m_unreadable.clear();
}

// Scan entries bring their file facts into the jobs; progress is the caller's port, and unreadable
// files are collected but not shown here.
int CRillenhofDoc::takeOverFiles(const std::vector<ScanEntry>& entries, ProgressPort& progress)
{
    clearSelection();
    m_unreadable.clear();
    progress.clearCancel();
    progress.start(static_cast<int>(entries.size()), 302);

    std::vector<FileJob> jobs;
    jobs.reserve(entries.size());
    for (const ScanEntry& e : entries)
        jobs.push_back({e.path, resolveAudioPath(m_params, e.path), e.facts});
    ReadBatch read = readFileJobs(files(), jobs, progress);

    int added = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        added += takeReadRecord(std::move(read.records[i]), read.answered[i], entries[i].path) ? 1 : 0;
    progress.position(read.done);
    progress.end();
    if (added > 0)
        m_modified = true;
    setRowCount();
    refreshViews();
    return added;
}

} // namespace rh
