// CRillenhofDoc: the commands on rows (remove, duplicates, refresh, tests on the files).
#include "core/document/RillenhofDoc.h"

#include "core/app/RowMarking.h"
#include "core/base/FileNames.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/RecordRefresh.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/document/DuplicateRows.h"
#include "core/fileops/FileDeletion.h"
#include "core/journal/JournalOperation.h"


namespace rh {

void CRillenhofDoc::removeMarkedRows()
{
    const std::vector<int> selected = selectedRows();
    if (selected.empty())
        return;
    const bool quickDelete = settings().get(key::kAllgemeinQuickDelete) != 0;
    const DeleteChoice choice = m_env.dialogs ? m_env.dialogs->confirmDelete(static_cast<int>(selected.size()), title(), quickDelete)
                                              : DeleteChoice {};
    if (!choice.yes)
        return;
    std::vector<CListData*> doomed;
    std::optional<JournalOperation> operation;
    if (choice.deleteFiles && choice.toTrash) // a direct deletion cannot be undone
        operation.emplace("Löschen");
    // Rows are only collected in this loop and erased together afterwards, so the indexes into
    // m_displayed stay valid while the files are deleted.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CListData* r = m_displayed[static_cast<size_t>(*it)];
        if (choice.deleteFiles) // a file that cannot be deleted is reported; the row goes anyway
            deleteFileAndDirectory(nativePathOf(*r), choice.toTrash ? DeleteMode::ToTrash : DeleteMode::Direct, nullptr,
                                   m_env.messages);
        doomed.push_back(r);
    }
    eraseRecords(std::move(doomed));
    setRowCount();
    m_modified = true;
    refreshViews();
}

void CRillenhofDoc::removeDuplicates()
{
    // With fewer than two displayed rows there can be no duplicate.
    if (displayedCount() < 2)
        return;
    // The key is the native path: one file, whatever separators the stored paths use.
    const std::vector<uint8_t> duplicate = findDuplicateRows(m_displayed, m_params);
    std::vector<CListData*> doomed;
    for (size_t i = 0; i < duplicate.size(); ++i)
        if (duplicate[i])
            doomed.push_back(m_displayed[i]);
    eraseRecords(std::move(doomed));
    setRowCount();
    m_modified = true;
    refreshViews();
}

void CRillenhofDoc::refreshMarkedRows()
{
    const std::vector<int> selected = selectedRows();
    if (selected.empty())
        return;
    std::vector<FileJob> jobs;
    for (int row : selected) {
        const CListData& r = *m_displayed[static_cast<size_t>(row)];
        // The record takes the substituted path over, in its native form: "X:\Alt\a.mp3" under
        // "X:\Alt" -> "/neu" becomes "/neu/a.mp3", since "/neu\a.mp3" would name another file.
        const std::string path = nativePathOf(r);
        jobs.push_back({path, path, std::nullopt});
    }
    progress().clearCancel();
    progress().start(static_cast<int>(jobs.size()), 307);
    std::vector<std::string> failed;
    bool changed = false;
    Ticker ticker;
    int done = 0;
    files().readRecords(
        jobs, settings().get(key::kAllgemeinShell) != 0,
        [&](size_t i, std::unique_ptr<CListData> fresh) {
            ++done;
            if (!fresh) {
                // A file that cannot be read keeps its record as it was and is only listed.
                failed.push_back(jobs[i].storedPath);
                return;
            }
            refreshRecordFromFile(*m_displayed[static_cast<size_t>(selected[i])], *fresh);
            changed = true;
        },
        [&] {
            // Unlike reading in readFileJobs, a cancel request here stops at once, with no
            // question to confirm it.
            if (!ticker.due())
                return false;
            progress().position(done);
            return progress().cancelRequested();
        });
    progress().end();
    if (changed) {
        m_modified = true;
        notify(HINT_REFRESH);
    }
    if (!failed.empty() && m_env.errors)
        m_env.errors->showErrorList(std::string(loadString(329)), failed, false);
}

void CRillenhofDoc::forEachDisplayedRow(int textId, const std::function<void(size_t)>& visit)
{
    // The frame of the long operations over the displayed rows: progress with the given text,
    // at most once a second a progress step and the cancel test (ESC keeps what was done).
    progress().clearCancel();
    progress().start(displayedCount(), textId);
    Ticker ticker;
    for (size_t i = 0; i < m_displayed.size(); ++i) {
        if (ticker.due()) {
            // The position is set before row i is visited, so a cancel leaves rows 0 to i-1 done
            // and row i untouched.
            progress().position(static_cast<int>(i));
            if (progress().cancelRequested())
                break;
        }
        visit(i);
    }
    progress().end();
}

void CRillenhofDoc::markModifiedFiles()
{
    clearSelection();
    std::vector<std::string> failed;
    // A row is marked when the file on disk is newer than the date stored in the record, both
    // compared as OLE dates; a file whose facts cannot be read is listed instead.
    forEachDisplayedRow(307, [&](size_t i) {
        CListData& r = *m_displayed[i];
        const auto facts = fileFactsOf(nativePathOf(r));
        if (!facts)
            failed.push_back(nativePathOf(r));
        else if (r.m_dtDatei.oleDate() < facts->modified.oleDate())
            r.setMarked(true);
    });
    refreshViews();
    if (!failed.empty() && m_env.errors)
        m_env.errors->showErrorList(std::string(loadString(329)), failed, false);
}

void CRillenhofDoc::testExistence()
{
    std::vector<size_t> missing;
    // The scan runs in any case; without a message port nothing is reported and no row gets
    // marked.
    forEachDisplayedRow(302, [&](size_t i) {
        if (!isExistingFile(nativePathOf(*m_displayed[i])))
            missing.push_back(i);
    });
    if (!m_env.messages)
        return;
    if (missing.empty()) {
        m_env.messages->message(MessageKind::Information, std::string(loadString(333)));
        return;
    }
    // Only a Yes marks the missing rows; the selection is cleared first, so only they are marked.
    if (m_env.messages->message(MessageKind::YesNo, tr(334, static_cast<int>(missing.size()))) != Button::Yes)
        return;
    clearSelection();
    for (size_t i : missing)
        m_displayed[i]->setMarked(true);
    refreshViews();
}

void CRillenhofDoc::markRowsWithLyrics() { markRowsWithTag(true); }

void CRillenhofDoc::markRowsWithPictures() { markRowsWithTag(false); }

void CRillenhofDoc::markRowsWithTag(bool lyrics)
{
    clearSelection();
    forEachDisplayedRow(307, [&](size_t i) {
        const std::string path = nativePathOf(*m_displayed[i]);
        // Missing files are skipped without a report; lyrics true tests for lyrics, false for
        // pictures.
        if (!isExistingFile(path))
            return;
        const auto facts = files().tagFacts(path);
        if (facts && (lyrics ? facts->hasLyrics : facts->hasPictures))
            m_displayed[i]->setMarked(true);
    });
    notify(HINT_APPLY_MARKS);
}

int CRillenhofDoc::markRowsWithPaths(const std::vector<std::string>& paths)
{
    clearSelection();
    progress().start(displayedCount(), 336);
    // Qualified with rh::, so the free function of the same name is called and not this member;
    // the count it returns is passed on.
    const int marked = rh::markRowsWithPaths(m_displayed, m_params, paths);
    progress().end();
    refreshViews();
    return marked;
}

} // namespace rh
