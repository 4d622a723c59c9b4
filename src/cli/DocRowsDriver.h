#pragma once
// Runs a command of the desktop program's list on the rows of a command's scope, through the
// document's own operation: while a driver lives, the rows in scope are the list's rows, all of
// them selected; the document's questions get the answers the command's options gave; its
// messages go to stdout (errors to stderr) and its error lists are collected as failed files.
// Rows an operation marks keep their mark and are saved as the project's marked rows (the
// desktop program selects them); a marking operation first clears every stored mark.
//
//   rhcli::DocRowsDriver driver(run.doc(), run.rows(), progress);
//   run.doc().markModifiedFiles();
//   ... driver.failed() ...
#include "core/base/Ports.h"
#include "core/document/DocPorts.h"

#include <string>
#include <vector>

class CListData;

namespace rh {
class CRillenhofDoc;
}

namespace rhcli {

class DocRowsDriver final : public rh::SelectionPort,
                            public rh::MessagePort,
                            public rh::ErrorListPort,
                            public rh::DocDialogPort {
public:
    DocRowsDriver(rh::CRillenhofDoc& doc, const std::vector<CListData*>& rows, rh::ProgressPort& progress);
    // The document's rows as they were (without the records the operation removed), no ports.
    ~DocRowsDriver() override;
    DocRowsDriver(const DocRowsDriver&) = delete;
    DocRowsDriver& operator=(const DocRowsDriver&) = delete;

    rh::DeleteChoice deleteChoice {true, false, true}; // the answer to the delete question
    std::vector<std::string> subProjects;             // the answer to "Speichern von Teilprojekten"

    // The paths of the error lists and the texts of error messages, in order.
    const std::vector<std::string>& failedPaths() const { return m_failed; }
    const std::vector<std::string>& errors() const { return m_errors; }

    // SelectionPort
    std::vector<int> selectedRows() override;
    int focusedRow() override { return -1; }
    void setSelection(const std::vector<int>& rows, int focusRow) override;
    void setRowMarks(rh::MarkMode mode, int row = -1) override;
    void setRowCount(int) override {}
    // MessagePort: information on stdout, errors on stderr; yes to every question.
    rh::Button message(rh::MessageKind kind, const std::string& text) override;
    // ErrorListPort
    void showErrorList(const std::string& title, const std::vector<std::string>& paths, bool hideMarking) override;
    // DocDialogPort
    rh::DeleteChoice confirmDelete(int count, const std::string& title, bool quickDelete) override;
    std::vector<std::string> chooseSubProjects(const std::string& title, const std::vector<std::string>& names,
                                               const std::string& directory) override;
    bool searchBeforeOpen(rh::SearchCriteria&, const std::string&) override { return true; }

private:
    rh::CRillenhofDoc& m_doc;
    std::vector<CListData*> m_displayedBefore;
    std::vector<std::string> m_failed;
    std::vector<std::string> m_errors;
};

} // namespace rhcli
