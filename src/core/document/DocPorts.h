#pragma once
// What the project document needs from the windows around it: the list's selection, the
// views that follow its changes, its dialogs, and the reading of audio files. The desktop
// program implements these with its list and dialogs; tests with plain fakes.
#include "core/audio/AudioRecordReader.h"
#include "core/search/SearchCriteria.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CListData;

namespace rh {

// Update hints sent to the views.
enum DocHint : int {
    HINT_SHOW_RECORD = 1,    // the record to show in the form, or none
    HINT_RECORD_CHANGED = 2, // the edited record
    HINT_CLEAR_LIST = 3,     // the list empties
    HINT_REFRESH = 4,        // rows, status counts and the current record are redrawn
    HINT_SORT = 5,           // sort request of the list (the document sorts itself, see sort())
    HINT_APPLY_MARKS = 6,    // select the rows that CRillenhofDoc::takeMarkedRows() returns
};

// Modes of the list's SetRowMarks.
enum MarkMode : int {
    MARK_ALL = 1,
    MARK_NONE = 2,
    MARK_INVERT = 3,
    MARK_SINGLE = 4,
    MARK_NAVIGATION = 5,
};

class DocObserver {
public:
    virtual ~DocObserver() = default;
    virtual void onDocUpdate(DocHint hint, CListData* record) = 0;
};

// The selection of the list: the marked rows.
class SelectionPort {
public:
    virtual ~SelectionPort() = default;
    virtual std::vector<int> selectedRows() = 0; // ascending row numbers
    virtual int focusedRow() = 0;                // -1: none
    // Replaces the selection and gives `focusRow` the focus (-1: none).
    virtual void setSelection(const std::vector<int>& rows, int focusRow) = 0;
    virtual void setRowMarks(MarkMode mode, int row = -1) = 0;
    // The number of rows the list shows (it is virtual and asks for each row it paints).
    virtual void setRowCount(int count) = 0;
};

struct DeleteChoice {
    bool yes = false;         // "Ja"
    bool deleteFiles = false; // "Audiodateien auch von der Festplatte löschen"
    bool toTrash = true;      // "In den Papierkorb löschen"
};

class DocDialogPort {
public:
    virtual ~DocDialogPort() = default;
    // The delete confirmation for `count` rows of project `title`.
    virtual DeleteChoice confirmDelete(int count, const std::string& title, bool quickDelete) = 0;
    // "Speichern von Teilprojekten": returns the ticked names (empty when "Nein").
    virtual std::vector<std::string> chooseSubProjects(const std::string& title, const std::vector<std::string>& names,
                                                       const std::string& directory) = 0;
    // The search dialog before the project at projectPath is opened; false when cancelled.
    virtual bool searchBeforeOpen(SearchCriteria& criteria, const std::string& projectPath) = 0;
};

// Reading records and tag summaries from audio files (reader workers in the program).
class DocFileAccess {
public:
    virtual ~DocFileAccess() = default;
    // Reads the files; `onRecord` gets each job's index and its record (none: unreadable).
    virtual void readRecords(const std::vector<FileJob>& jobs, bool shellCorrection,
                             const AudioRecordReader::RecordFn& onRecord, const std::function<bool()>& shouldStop) = 0;
    struct TagFacts {
        bool hasLyrics = false;
        bool hasPictures = false;
    };
    // Nothing when the file has no readable tag.
    virtual std::optional<TagFacts> tagFacts(const std::string& nativePath) = 0;
};

// The file access of the program: the shared reader pool.
std::unique_ptr<DocFileAccess> makeReaderPoolFileAccess();

} // namespace rh
