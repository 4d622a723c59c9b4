#pragma once
// The open project: every record (owned), the displayed rows in list order (each record
// knows whether it is one of them: CListData::inDisplayedRows), the project parameters, the search criteria and history,
// and the operations on the project as a whole. Windows are reached only through the ports
// (DocPorts.h, Ports.h), so every operation runs without a display.
//
// Invariants: every displayed record is one of all records; the displayed array holds each
// record at most once, exactly the records whose inDisplayedRows() is set. LD_MARKIERT is a hand-over bit: operations set
// it and send HINT_APPLY_MARKS, and the list selects the rows of takeMarkedRows().
#include "core/app/ProjectDocument.h"
#include "core/audio/AudioScan.h"
#include "core/base/Ports.h"
#include "core/document/DocPorts.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectFileStamp.h"
#include "core/catalogue/ProjektData.h"
#include "core/ordering/CompareParameter.h"
#include "core/search/RecordMatcher.h"
#include "core/search/SearchHistory.h"
#include "core/sync/ProjectSync.h"
#include "core/sync/SyncSummary.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// The ports a document talks through; any may be left null (nothing shown, nothing asked:
// confirmations answer no, the search before opening is accepted as it stands).
struct DocEnvironment {
    ProgressPort* progress = nullptr;
    MessagePort* messages = nullptr;
    ErrorListPort* errors = nullptr;
    SelectionPort* selection = nullptr;
    DocDialogPort* dialogs = nullptr;
    DocFileAccess* files = nullptr; // null: the shared reader pool
};

class CRillenhofDoc final : public ProjectDocument {
public:
    explicit CRillenhofDoc(DocEnvironment env = {});
    ~CRillenhofDoc() override;
    CRillenhofDoc(const CRillenhofDoc&) = delete;
    CRillenhofDoc& operator=(const CRillenhofDoc&) = delete;

    // The windows are made after the document; they hand in their ports here.
    void setEnvironment(const DocEnvironment& env) { m_env = env; }

    void addObserver(DocObserver* observer);
    void removeObserver(DocObserver* observer);

    // --- records and rows
    int recordCount() const { return static_cast<int>(m_records.size()); }
    int displayedCount() const { return static_cast<int>(m_displayed.size()); }
    CListData* displayedAt(int row) const; // null past the end
    CListData* recordAt(int i) const;
    const std::vector<CListData*>& displayedRows() const { return m_displayed; }
    bool isDisplayed(const CListData* record) const { return record->inDisplayedRows(); }
    CListData* appendRecord(std::unique_ptr<CListData> record);
    // Shows (appends) or hides a record; `rowHint` is its row when known, else -1.
    void setDisplayed(CListData* record, bool show, int rowHint = -1);
    void removeDisplayedRow(int row);
    // The displayed rows whose record has LD_MARKIERT, with the bit cleared (for HINT_APPLY_MARKS).
    std::vector<int> takeMarkedRows();

    CProjektData& parameters() { return m_params; }
    const CProjektData& parameters() const { return m_params; }
    SearchCriteria& criteria() { return m_criteria; }
    SearchHistory& history() { return m_history; }
    void setPathName(std::string path) { m_path = std::move(path); }
    const std::string& pathName() const { return m_path; }
    std::string title() const; // file name, or "Unbenannt"

    bool isModified() const override { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // --- file level
    FileResult openFile(const std::string& path) override; // search dialog first
    FileResult saveFile(const std::string& path) override; // sub-projects first
    // The project file as it was when this document read or last wrote it (before the read:
    // a save meanwhile counts as a change, never the other way round).
    const ProjectFileStamp& fileStamp() const { return m_fileStamp; }
    // Another program saved pathName() since then; saving there would replace its work.
    bool fileChangedOnDisk() const override;
    void clear() override;
    // Reads another project file into this one; with useName its records get the file's
    // name as their project file. False (with a message) when the file cannot be read.
    bool mergeProjectFile(const std::string& path, bool useName);
    // One audio file: appended, displayed and marked; unreadable files are collected.
    bool addAudioFile(const std::string& path, const std::optional<FileFacts>& facts = std::nullopt);
    // Dropped files (already expanded): project files merged, audio files added.
    void addFiles(const std::vector<std::string>& paths);
    // The files chosen in "Einlesen von Audiodateien", with the facts of the scan: read,
    // appended, displayed and marked under `progress` (ESC keeps what was added); the
    // unreadable ones are collected. Returns how many were added.
    int takeOverFiles(const std::vector<ScanEntry>& entries, ProgressPort& progress);
    const std::vector<std::string>& unreadableFiles() const { return m_unreadable; }
    void clearUnreadableFiles() { m_unreadable.clear(); }

    // --- drag and drop (DragFormats.h)
    // The record stream of the displayed rows (in the order given).
    std::string recordStreamOf(const std::vector<int>& rows);
    // The substituted native paths of the displayed rows.
    std::vector<std::string> filePathsOf(const std::vector<int>& rows) const;
    // A record stream dropped from another instance: its records appended, displayed and
    // selected. A stream that cannot be read (damaged, foreign) adds nothing and says so
    // (message 303). The project counts as modified only when records were added.
    int importRecordStream(std::string_view bytes);
    // Dropped files and folders: folders searched for audio files of `types`, project files
    // merged, audio files read in.
    void addDroppedFiles(const std::vector<std::string>& paths, const FileTypeChoice& types);

    // --- ordering and searching
    // Sorts the displayed rows; selection and focus follow their records. The views get
    // HINT_SORT first, with the keys in lastSort() (no keys: the rows have no order).
    void sort(const COMPAREPARAMETER& param);
    const COMPAREPARAMETER& lastSort() const { return m_lastSort; }
    // Checks and takes the criteria, adds them to the history and runs the search.
    std::optional<SearchCriteriaError> search(const SearchCriteria& criteria);
    void applyResultSort();
    // The search of the want list: every record of the project (not only the displayed ones)
    // whose artist starts with `artist` and whose title starts with `title` (A to Z folded)
    // becomes a displayed row, in project order; no row is selected, the rows have no sort
    // order. ESC keeps the matches found so far. Returns the number of rows.
    int showWantListMatches(std::string_view artist, std::string_view title);
    // Puts the displayed rows in a new order: row p shows the record that was at row
    // order[p] (each row once). Selection and focus follow their records, as after a sort;
    // the rows have no key order afterwards.
    void arrangeDisplayed(const std::vector<size_t>& order);
    // After a dialog edited records: the project is modified and the views show the new texts.
    void recordsChanged();

    // --- row operations (commands of the list)
    void removeMarkedRows();
    void removeDuplicates();
    void refreshMarkedRows();
    void markModifiedFiles();
    void testExistence();
    void markRowsWithLyrics();
    void markRowsWithPictures();
    int markRowsWithPaths(const std::vector<std::string>& paths);
    void showOnlyMarkedRows();
    void showAllRows();

    // --- "Abgleichen": the project brought up to date with its folders (ProjectSync.h)
    struct SyncChoice {
        bool removeMissing = false;   // "Fehlende Zeilen entfernen"
        bool trialRun = false;        // count only, change nothing
        bool markTouchedRows = false; // changed, moved and new rows marked for the list
    };
    // Every record is looked at, displayed or not; new files are appended and displayed. Rows
    // still without a file are marked (stored as marked), or removed with removeMissing.
    // ESC during the walk changes nothing; ESC while reading keeps what was read.
    SyncSummary syncProject(const SyncRequest& request, const SyncChoice& choice);

private:
    void runSearch();
    void displayMatching(size_t from, size_t to, size_t hiddenFrom, const RecordMatcher& matcher);
    void saveSubProjects(const std::string& projectPath);
    // A file the readers answered for: its record appended, displayed and marked, or (none)
    // its path listed as unreadable. Files skipped after a cancel are not answered.
    bool takeReadRecord(std::unique_ptr<CListData> record, bool answered, const std::string& path);
    void markRowsWithTag(bool lyrics);
    // Visits the displayed rows in order under progress (string textId) and the cancel test.
    void forEachDisplayedRow(int textId, const std::function<void(size_t)>& visit);
    // Deletes the records in `doomed` from the rows and the project.
    void eraseRecords(std::vector<CListData*> doomed);
    std::vector<int> selectedRows();
    void notify(DocHint hint, CListData* record = nullptr);
    // Runs `reorder` on the displayed rows; selection and focus follow their records.
    void reorderFollowingSelection(const std::function<void()>& reorder);
    // The displayed rows are no longer in lastSort()'s order (rows were appended).
    void forgetSortOrder();
    void refreshViews(); // HINT_APPLY_MARKS, then HINT_REFRESH
    void setRowCount();
    void clearSelection();
    std::string nativePathOf(const CListData& record) const;
    ProgressPort& progress() { return m_env.progress ? *m_env.progress : m_nullProgress; }
    DocFileAccess& files();

    DocEnvironment m_env;
    NullProgress m_nullProgress;
    std::unique_ptr<DocFileAccess> m_ownFiles;
    std::vector<DocObserver*> m_observers;

    std::vector<std::unique_ptr<CListData>> m_records;
    std::vector<CListData*> m_displayed;
    CProjektData m_params;
    SearchCriteria m_criteria;
    SearchHistory m_history;
    COMPAREPARAMETER m_lastSort;
    std::vector<std::string> m_unreadable;
    std::string m_path;
    ProjectFileStamp m_fileStamp;
    bool m_modified = false;
};

} // namespace rh
