/*
 * Answers the document's questions with the program's modal dialogs. The search-before-open dialog
 * gets its list context from a callback, fetched fresh on each call, and shares the search history
 * passed to the constructor.
 */
#include "gui/frame/GuiDocDialogs.h"

#include "gui/dialogs/catalogue/DlgDeleteConfirm.h"
#include "gui/dialogs/catalogue/DlgSubProjects.h"
#include "gui/dialogs/search/DlgSearch.h"

namespace rh {

GuiDocDialogs::GuiDocDialogs(QWidget* owner, std::function<SearchDialogContext()> searchContext, SearchHistory& history)
    : m_owner(owner), m_searchContext(std::move(searchContext)), m_history(history)
{
}

DeleteChoice GuiDocDialogs::confirmDelete(int count, const std::string& title, bool quickDelete)
{
    CDlgDeleteConfirm dialog(count, QString::fromStdString(title), quickDelete, m_owner);
    dialog.exec();
    // The choice is read however the dialog was closed, so any cancelled outcome must come from
    // CDlgDeleteConfirm::choice() itself.
    return dialog.choice();
}

std::vector<std::string> GuiDocDialogs::chooseSubProjects(const std::string& title, const std::vector<std::string>& names,
                                                          const std::string& directory)
{
    CDlgSubProjects dialog(title, names, directory, m_owner);
    // Cancelling gives the same empty result as ticking nothing.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.tickedNames();
}

bool GuiDocDialogs::searchBeforeOpen(SearchCriteria& criteria, const std::string& projectPath)
{
    // The context is fetched from the callback on each call, and only the two fields set below are
    // overridden.
    SearchDialogContext context = m_searchContext();
    context.beforeOpen = true;
    context.projectPath = projectPath; // the file about to be opened, not the one open now
    CDlgSearch dialog(criteria, m_history, context, m_owner);
    // The dialog edits criteria in place; the caller uses them only when this returns true.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace rh
