// CMainFrame: the commands that edit many rows at once: group texts, search and replace, the
// tag text file, sort numbers, the spread-out order and the navigation window (F5 to F8).
#include "gui/frame/MainFrame.h"

#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "gui/dialogs/editing/DlgGruppenTexte.h"
#include "gui/dialogs/editing/DlgRandomSort.h"
#include "gui/dialogs/editing/DlgReadTag.h"
#include "gui/dialogs/editing/DlgTagsFromNames.h"
#include "gui/dialogs/editing/DlgSortiernummernverwaltung.h"
#include "gui/form/TextView.h"
#include "gui/frame/MainToolBar.h"
#include "gui/listview/MyListView.h"

#include <QAction>

namespace rh {

namespace {

constexpr struct {
    int id;
    NavigationStep step;
} kNavigationCommands[] = {
    {1314, NavigationStep::First}, {1316, NavigationStep::Previous}, {1315, NavigationStep::Next}, {1317, NavigationStep::Last}};

} // namespace

void MainFrame::buildEditingCommands()
{
    addHandler(32776, [this] { editGroupTexts(); });
    addHandler(32779, [this] {
        m_searchReplace.show(this, [this](QWidget* parent) { return new CDlgSuchenErsetzen(editingContext(), m_replaceOptions, parent); });
    });
    addHandler(32820, [this] {
        CDlgReadTag dialog(editingContext(), this);
        dialog.exec();
    });
    addHandler(cmd::TagsFromFileNames, [this] {
        CDlgTagsFromNames dialog(editingContext(), this);
        dialog.exec();
    });
    addHandler(32783, [this] {
        CDlgSortiernummernverwaltung dialog(editingContext(), this);
        dialog.exec();
    });
    addHandler(32818, [this] {
        CDlgRandomSort dialog(editingContext(), shownColumnChoices(m_list->columns(), settings()), this);
        dialog.exec();
    });
    addHandler(32804, [this] { showNavigation(); });
    connect(m_form, &CTextView::sortNumberRequested, this, [this] { runCommand(32783); });
    // The navigation keys and buttons of the main window go to the navigation window while it exists.
    for (const auto& c : kNavigationCommands) {
        if (QAction* action = m_toolBar->ownActions().value(c.id)) {
            connect(action, &QAction::triggered, this, [this, step = c.step] {
                if (CDlgNavigation* window = m_navigation.window())
                    window->go(step);
            });
        }
    }
}

EditingContext MainFrame::editingContext()
{
    return {m_document, *m_list, m_messages, m_progress, [this] { documentChanged(); }};
}

void MainFrame::editGroupTexts()
{
    CDlgGruppenTexte dialog(editingContext().markedRecords(), m_progress, m_messages, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document.recordsChanged();
    documentChanged();
}

void MainFrame::showNavigation()
{
    const bool existed = m_navigation.window() != nullptr;
    CDlgNavigation* window = m_navigation.show(this, [this](QWidget* parent) { return new CDlgNavigation(editingContext(), parent); });
    if (existed)
        return;
    const auto showButtons = [this](bool on) {
        m_toolBar->setNavigationVisible(on);
        for (const auto& c : kNavigationCommands)
            if (QAction* action = m_toolBar->ownActions().value(c.id))
                action->setEnabled(on);
    };
    showButtons(true);
    connect(window, &QObject::destroyed, this, [showButtons] { showButtons(false); });
}

} // namespace rh
