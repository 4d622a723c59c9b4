/*
 * Test doubles for the ports of rh::CRillenhofDoc. Each one records what the document asked for
 * and answers from public fields that a test sets before it acts. DocFixture builds the document
 * on top of them. The list is handed a reference to docPtr before the document exists; the
 * constructor then fills docPtr and registers the list as an observer, so the list can pull marked
 * rows back from the document when it sees HINT_APPLY_MARKS. A file counts as readable only when
 * its native path has an entry in FakeFiles::titles. The doubles are declared before doc, so they
 * are already built when doc's environment takes their addresses.
 */
#pragma once
// Plain stand-ins for the list, the views, the dialogs and the file readers of the document.
#include "core/document/RillenhofDoc.h"
#include "support/FakeErrorList.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rhtest {

// The list: its selection, and HINT_APPLY_MARKS handled as the real list does.
class FakeList final : public rh::SelectionPort, public rh::DocObserver {
public:
    // Keeps a reference to the fixture's pointer rather than its value, because the document is
    // built after the list and docPtr is filled in only then.
    explicit FakeList(rh::CRillenhofDoc*& doc) : m_doc(doc) {}
    std::vector<int> selectedRows() override { return {selected.begin(), selected.end()}; }
    int focusedRow() override { return focus; }
    void setSelection(const std::vector<int>& rows, int focusRow) override
    {
        selected = {rows.begin(), rows.end()};
        focus = focusRow;
    }
    // Only MARK_NONE and MARK_ALL change the selection; any other mode, and the int argument, are
    // ignored.
    void setRowMarks(rh::MarkMode mode, int) override
    {
        if (mode == rh::MARK_NONE)
            selected.clear();
        if (mode == rh::MARK_ALL)
            for (int i = 0; i < rowCount; ++i)
                selected.insert(i);
    }
    void setRowCount(int count) override
    {
        rowCount = count; // rows past the end leave the selection, as in a virtual list
        // Example: with rows {1, 3} selected, a count of 2 leaves {1}.
        selected.erase(selected.lower_bound(count), selected.end());
    }
    // Every hint is kept in arrival order so tests can compare the whole sequence. The marked rows
    // taken from the document are added to the current selection; they do not replace it.
    void onDocUpdate(rh::DocHint hint, CListData*) override
    {
        hints.push_back(hint);
        if (hint == rh::HINT_APPLY_MARKS)
            for (int row : m_doc->takeMarkedRows())
                selected.insert(row);
    }

    std::set<int> selected;
    int focus = -1;
    int rowCount = 0;
    std::vector<rh::DocHint> hints;

private:
    rh::CRillenhofDoc*& m_doc;
};

class FakeDialogs final : public rh::DocDialogPort {
public:
    // Records the count of every question and whether it was quick, then returns deleteAnswer.
    rh::DeleteChoice confirmDelete(int count, const std::string&, bool quick) override
    {
        deleteAsked.push_back(count);
        quickDelete = quick;
        return deleteAnswer;
    }
    std::vector<std::string> chooseSubProjects(const std::string&, const std::vector<std::string>& names,
                                               const std::string& directory) override
    {
        offered = names;
        offeredDirectory = directory;
        // With tickAll false the answer is an empty list, so no sub-project is chosen.
        return tickAll ? names : std::vector<std::string> {};
    }
    bool searchBeforeOpen(rh::SearchCriteria& criteria, const std::string& projectPath) override
    {
        searchedBeforeOpening = projectPath;
        // A refusal leaves criteria untouched, which the document sees as a cancelled open.
        if (!acceptSearch)
            return false;
        criteria = openCriteria;
        return true;
    }

    std::string searchedBeforeOpening; // the project the search before opening named
    rh::DeleteChoice deleteAnswer;
    std::vector<int> deleteAsked;
    bool quickDelete = false;
    std::vector<std::string> offered;
    std::string offeredDirectory;
    bool tickAll = true;
    bool acceptSearch = true;
    rh::SearchCriteria openCriteria;
};

// Files "read" from a table: a path with a title is readable.
class FakeFiles final : public rh::DocFileAccess {
public:
    void readRecords(const std::vector<rh::FileJob>& jobs, bool, const rh::AudioRecordReader::RecordFn& onRecord,
                     const std::function<bool()>&) override
    {
        // Every job's native path is logged, readable or not. An unreadable job reports nullptr
        // with its index, so the caller still sees the results in job order.
        for (size_t i = 0; i < jobs.size(); ++i) {
            nativePaths.push_back(jobs[i].nativePath);
            const auto it = titles.find(jobs[i].nativePath);
            if (it == titles.end()) {
                onRecord(i, nullptr);
                continue;
            }
            // The record carries the stored path, not the native one, so a path substitution shows
            // up only in nativePaths.
            auto r = std::make_unique<CListData>(jobs[i].storedPath);
            r->setTitel(it->second);
            onRecord(i, std::move(r));
        }
    }
    std::optional<TagFacts> tagFacts(const std::string& path) override
    {
        const auto it = tags.find(path);
        return it == tags.end() ? std::nullopt : std::optional<TagFacts>(it->second);
    }

    std::map<std::string, std::string> titles;
    std::map<std::string, TagFacts> tags;
    std::vector<std::string> nativePaths;
};

class FakeMessages final : public rh::MessagePort {
public:
    rh::Button message(rh::MessageKind kind, const std::string& text) override
    {
        kinds.push_back(kind);
        texts.push_back(text);
        return answer;
    }
    std::vector<rh::MessageKind> kinds;
    std::vector<std::string> texts;
    rh::Button answer = rh::Button::Yes;
};

// A document wired to all fakes.
struct DocFixture {
    DocFixture()
        : list(docPtr), doc(rh::DocEnvironment {nullptr, &messages, &errors, &list, &dialogs, &files})
    {
        docPtr = &doc;
        doc.addObserver(&list);
    }
    // An empty title falls back to the path. The record is also displayed and rowCount is updated,
    // so setRowCount clipping in the list matches the document.
    CListData* add(const std::string& path, const std::string& titel = {})
    {
        auto r = std::make_unique<CListData>(path);
        r->setTitel(titel.empty() ? path : titel);
        CListData* p = doc.appendRecord(std::move(r));
        doc.setDisplayed(p, true);
        list.rowCount = doc.displayedCount();
        return p;
    }
    std::vector<std::string> rowTitles() const
    {
        std::vector<std::string> out;
        for (const CListData* r : doc.displayedRows())
            out.emplace_back(r->titel());
        return out;
    }
    std::vector<std::string> selectedTitles() const
    {
        std::vector<std::string> out;
        // Rows are looked up through displayedAt, so every selected row must be a displayed row.
        for (int row : list.selected)
            out.emplace_back(doc.displayedAt(row)->titel());
        return out;
    }

    rh::CRillenhofDoc* docPtr = nullptr;
    FakeList list;
    FakeDialogs dialogs;
    FakeFiles files;
    FakeMessages messages;
    FakeErrorList errors;
    rh::CRillenhofDoc doc;
};

} // namespace rhtest
