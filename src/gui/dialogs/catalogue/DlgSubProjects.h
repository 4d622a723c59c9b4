#pragma once
// CDlgSubProjects, "Speichern von Teilprojekten": names the project's sub-projects, all
// unticked and in alphabetical order, and asks which of them to save into the project's
// folder. "Ja" takes the ticked names, "Nein" none.
#include "gui/widgets/BasisDialog.h"

#include <string>
#include <vector>

class CMyStaticTitel;
class QListWidget;

class CDlgSubProjects : public CBasisDialog {
    Q_OBJECT
public:
    CDlgSubProjects(const std::string& title, const std::vector<std::string>& names, const std::string& directory,
                    QWidget* parent = nullptr);

    // After exec() == Accepted: the ticked names in list order; empty otherwise.
    std::vector<std::string> tickedNames() const;

    CMyStaticTitel* titleText() const { return m_title; }
    QListWidget* list() const { return m_list; }

private:
    CMyStaticTitel* m_title;
    QListWidget* m_list;
    std::vector<std::string> m_names; // in list order, exactly as given (the list shows them as text)
};
