#pragma once
#include <QHash>

class QAction;
class QMenu;
class QMenuBar;

namespace rh {

// Fills the main window's menu bar from the command table of the core: one German main
// menu after the other, each command with its text, shortcut and status-bar prompt.
class MenuBuilder {
public:
    static constexpr int kAppExit = 57665;

    explicit MenuBuilder(QMenuBar* bar) : m_bar(bar) {}
    void build();
    QAction* action(int commandId) const { return m_actions.value(commandId); }
    const QHash<int, QAction*>& actions() const { return m_actions; }

    // Where the recent-file entries go (a hidden separator until there are some).
    QAction* recentFilesAnchor() const { return m_recentFilesAnchor; }

private:
    QAction* makeAction(QMenu* menu, int id);

    QMenuBar* m_bar;
    QAction* m_recentFilesAnchor = nullptr;
    QHash<int, QAction*> m_actions;
};

} // namespace rh
