// CMainFrame: the commands that edit many rows at once: group texts, search and replace, the
// tag text file, sort numbers, the spread-out order and the navigation window (F5 to F8).
#include "gui/frame/MainFrame.h"

#include "core/base/CommandIds.h"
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

// Maps the four navigation command ids to steps. Both the action wiring and the show/hide of the
// buttons loop over this table.
constexpr struct {
    int id;
    NavigationStep step;
} kNavigationCommands[] = {
    {cmd::NavFirst, NavigationStep::First},
    {cmd::NavPrevious, NavigationStep::Previous},
    {cmd::NavNext, NavigationStep::Next},
    {cmd::NavLast, NavigationStep::Last}};

} // namespace

void MainFrame::buildEditingCommands()
{
    addHandler(cmd::GroupTexts, [this] { editGroupTexts(); });
    addHandler(cmd::SearchReplace, [this] {
        // The search-and-replace window shares m_replaceOptions with the frame, so its options are
        // kept between openings.
        m_searchReplace.show(this, [this](QWidget* parent) { return new CDlgSuchenErsetzen(editingContext(), m_replaceOptions, parent); });
    });
    addHandler(cmd::ReadTagFile, [this] {
        CDlgReadTag dialog(editingContext(), this);
        dialog.exec();
    });
    addHandler(cmd::TagsFromFileNames, [this] {
        CDlgTagsFromNames dialog(editingContext(), this);
        dialog.exec();
    });
    addHandler(cmd::SortNumbers, [this] {
        CDlgSortiernummernverwaltung dialog(editingContext(), this);
        dialog.exec();
    });
    addHandler(cmd::FreeSort, [this] {
        // The free sort dialog offers only the columns the list shows.
        CDlgRandomSort dialog(editingContext(), shownColumnChoices(m_list->columns(), settings()), this);
        dialog.exec();
    });
    addHandler(cmd::NavigationWindow, [this] { showNavigation(); });
    // The form's request goes through runCommand(), the same path as the menu command.
    connect(m_form, &CTextView::sortNumberRequested, this, [this] { runCommand(cmd::SortNumbers); });
    // The navigation keys and buttons of the main window go to the navigation window while it exists.
    for (const auto& c : kNavigationCommands) {
        // Only ids the toolbar has an action for get wired; missing ones are skipped.
        if (QAction* action = m_toolBar->ownActions().value(c.id)) {
            connect(action, &QAction::triggered, this, [this, step = c.step] {
                // While no navigation window exists, the action does nothing here.
                if (CDlgNavigation* window = m_navigation.window())
                    window->go(step);
            });
        }
    }
}

EditingContext MainFrame::editingContext()
{
    // Built anew on each call: the document, list, messages, progress and a callback that runs
    // documentChanged().
    return {m_document, *m_list, m_messages, m_progress, [this] { documentChanged(); }};
}

void MainFrame::editGroupTexts()
{
    // Only the marked records are edited. On "Accepted" the document is told its records changed
    // before the views refresh.
    CDlgGruppenTexte dialog(editingContext().markedRecords(), m_progress, m_messages, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document.recordsChanged();
    documentChanged();
}

void MainFrame::showNavigation()
{
    // The buttons are wired only when show() creates the window; a second call to an open window
    // returns early, so the destroyed signal is not connected twice.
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
    // When the window is destroyed, the navigation buttons are hidden and disabled again.
    connect(window, &QObject::destroyed, this, [showButtons] { showButtons(false); });
}

} // namespace rh
