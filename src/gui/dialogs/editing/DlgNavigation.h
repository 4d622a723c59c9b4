#pragma once
// CDlgNavigation, "Navigation": a tool window that sets and clears the navigation marks of
// all or the marked rows, selects the rows carrying one, counts them, and steps through them
// (first, previous, next, last, current; F5 to F8). Setting or clearing marks changes the
// project (they are stored in it).
#include "core/editing/NavigationMarks.h"
#include "gui/dialogs/editing/EditingContext.h"
#include "gui/frame/ModelessMain.h"

#include <array>

class CBildButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgNavigation : public CModelessMain {
    Q_OBJECT
public:
    enum Action { SetAll = 0, ClearAll = 1, SetMarked = 2, ClearMarked = 3, SelectMarked = 4 };

    CDlgNavigation(rh::EditingContext context, QWidget* parent = nullptr);

    QRadioButton* actionButton(Action a) const { return m_actions[static_cast<size_t>(a)]; }
    QCheckBox* clearSelectionBox() const { return m_clearSelection; }
    QLineEdit* countEdit() const { return m_count; }
    QLabel* statusLine() const { return m_status; }
    CBildButton* stepButton(rh::NavigationStep step) const { return m_steps[static_cast<size_t>(step)]; }

    void execute();  // "Ausführen"
    void recount();  // "Aktualisieren"
    void go(rh::NavigationStep step);
    // Marked-row actions need a selection.
    void updateActions();

private:
    rh::EditingContext m_context;
    rh::NavigationCursor m_cursor;
    std::array<QRadioButton*, 5> m_actions {};
    std::array<CBildButton*, 5> m_steps {};
    QCheckBox* m_clearSelection;
    QLineEdit* m_count;
    QLabel* m_status;
};
