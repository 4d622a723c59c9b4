/*
 * Lends a document's list to a command for the lifetime of the driver. The constructor hides the
 * rows shown before, shows the command's rows and installs the driver as the document's selection,
 * message, error-list and dialog ports; the destructor removes the ports and shows the earlier
 * rows again. In between every displayed row counts as selected, questions get the preset answers,
 * and messages and error lists go to the console and to the collected lists.
 */
#include "cli/DocRowsDriver.h"

#include "core/catalogue/ListData.h"
#include "core/document/RillenhofDoc.h"

#include <cstdio>
#include <numeric>
#include <unordered_set>

namespace rhcli {

DocRowsDriver::DocRowsDriver(rh::CRillenhofDoc& doc, const std::vector<CListData*>& rows, rh::ProgressPort& progress)
    : m_doc(doc), m_displayedBefore(doc.displayedRows())
{
    for (CListData* r : m_displayedBefore)
        m_doc.setDisplayed(r, false);
    for (CListData* r : rows)
        m_doc.setDisplayed(r, true);
    rh::DocEnvironment env;
    env.progress = &progress;
    env.messages = this;
    env.errors = this;
    env.selection = this;
    env.dialogs = this;
    m_doc.setEnvironment(env);
}

DocRowsDriver::~DocRowsDriver()
{
    m_doc.setEnvironment({});
    // Collects the records still in the document, so an earlier row the operation removed is not
    // shown again.
    std::unordered_set<const CListData*> remaining;
    for (int i = 0; i < m_doc.recordCount(); ++i)
        remaining.insert(m_doc.recordAt(i));
    // Iterates a copy, so hiding rows cannot disturb the loop over the list it changes.
    for (CListData* r : std::vector<CListData*>(m_doc.displayedRows()))
        m_doc.setDisplayed(r, false);
    for (CListData* r : m_displayedBefore)
        if (remaining.contains(r))
            m_doc.setDisplayed(r, true);
}

std::vector<int> DocRowsDriver::selectedRows()
{
    // Every displayed row is selected: three displayed rows give {0, 1, 2}.
    std::vector<int> all(static_cast<size_t>(m_doc.displayedCount()));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// The focus row is ignored, and an index with no displayed row is skipped.
void DocRowsDriver::setSelection(const std::vector<int>& rows, int)
{
    setRowMarks(rh::MARK_NONE);
    for (int row : rows)
        if (CListData* r = m_doc.displayedAt(row))
            r->setMarked(true);
}

// Only MARK_NONE does anything here; the other modes and the row argument are ignored.
void DocRowsDriver::setRowMarks(rh::MarkMode mode, int)
{
    // A new marking replaces the stored marks of the whole project, as it replaces the selection.
    if (mode == rh::MARK_NONE)
        for (int i = 0; i < m_doc.recordCount(); ++i)
            m_doc.recordAt(i)->setMarked(false);
}

rh::Button DocRowsDriver::message(rh::MessageKind kind, const std::string& text)
{
    // Errors and warnings are both recorded and printed on stderr; either kind of question is
    // answered yes without being shown; all other kinds go to stdout.
    switch (kind) {
    case rh::MessageKind::Error:
    case rh::MessageKind::Warning:
        m_errors.push_back(text);
        std::fprintf(stderr, "%s\n", text.c_str());
        return rh::Button::Ok;
    case rh::MessageKind::YesNo:
    case rh::MessageKind::YesNoCancel:
        return rh::Button::Yes;
    default:
        std::printf("%s\n", text.c_str());
        return rh::Button::Ok;
    }
}

void DocRowsDriver::showErrorList(const std::string& title, const std::vector<std::string>& paths, bool)
{
    // Flushes stdout first so that, on one terminal, the list appears after the lines printed
    // before it.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", title.c_str());
    for (const std::string& p : paths)
        std::fprintf(stderr, "%s\n", p.c_str());
    m_failed.insert(m_failed.end(), paths.begin(), paths.end());
}

rh::DeleteChoice DocRowsDriver::confirmDelete(int, const std::string&, bool)
{
    return deleteChoice;
}

std::vector<std::string> DocRowsDriver::chooseSubProjects(const std::string&, const std::vector<std::string>&,
                                                          const std::string&)
{
    return subProjects;
}

} // namespace rhcli
