#pragma once
// CModelessMain: the base of the tool windows that stay open beside the main window. Each may
// have a menu, a toolbar at the top and a status bar whose message pane ("Bereit") shows
// the prompts of its commands; "Symbolleiste" and "Statusleiste" show and hide those bars.
// Closing (or OK) destroys the window; the main window keeps one of each (ToolWindowSlot).
#include "gui/widgets/BasisDialog.h"

#include <QHash>

#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QVBoxLayout;

// The bars a tool window has.
struct ModelessBars {
    std::vector<int> statusPanes; // string ids: initial text before "\n", tooltip after it
    bool toolBar = false;
    bool menuBar = false;
};

class CModelessMain : public CBasisDialog {
    Q_OBJECT
public:
    using Bars = ModelessBars;

    explicit CModelessMain(QWidget* parent, const Bars& bars = Bars());

    QToolBar* toolBar() const { return m_toolBar; }
    QStatusBar* statusBar() const { return m_statusBar; }
    QMenuBar* menuBar() const { return m_menuBar; }
    QLabel* pane(int id) const { return m_panes.value(id); }
    // The area for the window's own controls (margin 8).
    QWidget* content() const { return m_content; }

    // Adds the commands "Symbolleiste" (59392) and "Statusleiste" (59393) to a menu.
    void addBarCommands(QMenu* menu);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* m_content;
    QToolBar* m_toolBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QHash<int, QLabel*> m_panes;
};
