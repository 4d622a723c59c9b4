#pragma once
// The document's questions answered with the program's dialogs: the delete confirmation,
// the choice of sub-projects to save, and the search before a project is opened.
#include "core/document/DocPorts.h"

#include <functional>

class QWidget;

namespace rh {

class SearchHistory;
struct SearchDialogContext;

class GuiDocDialogs final : public DocDialogPort {
public:
    // `searchContext` describes the list when the search dialog opens.
    GuiDocDialogs(QWidget* owner, std::function<SearchDialogContext()> searchContext, SearchHistory& history);

    DeleteChoice confirmDelete(int count, const std::string& title, bool quickDelete) override;
    std::vector<std::string> chooseSubProjects(const std::string& title, const std::vector<std::string>& names,
                                               const std::string& directory) override;
    bool searchBeforeOpen(SearchCriteria& criteria, const std::string& projectPath) override;

private:
    QWidget* m_owner;
    std::function<SearchDialogContext()> m_searchContext;
    SearchHistory& m_history;
};

} // namespace rh
