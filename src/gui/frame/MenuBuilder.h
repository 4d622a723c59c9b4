#pragma once
#include <QHash>

class QAction;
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

private:
    QMenuBar* m_bar;
    QHash<int, QAction*> m_actions;
};

} // namespace rh
