#pragma once
#include <QHash>
#include <QList>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace rh {

// Fills the main window's menu bar from the command table of the core: one German main
// menu after the other, each command with its text, icon, shortcut and status-bar prompt.
class MenuBuilder {
public:
    explicit MenuBuilder(QMenuBar* bar) : m_bar(bar) {}
    void build();
    QAction* action(int commandId) const { return m_actions.value(commandId); }
    const QHash<int, QAction*>& actions() const { return m_actions; }

    // Where the recent-file entries go (a hidden separator until there are some).
    QAction* recentFilesAnchor() const { return m_recentFilesAnchor; }
    QMenu* recentFilesMenu() const { return m_recentFilesMenu; }
    // Every menu and submenu, in the order of the layout.
    const QList<QMenu*>& menus() const { return m_menus; }

private:
    QAction* makeAction(QMenu* menu, int id);
    QActionGroup* styleGroup();

    QMenuBar* m_bar;
    QAction* m_recentFilesAnchor = nullptr;
    QMenu* m_recentFilesMenu = nullptr;
    QActionGroup* m_styleGroup = nullptr;
    QList<QMenu*> m_menus;
    QHash<int, QAction*> m_actions;
};

} // namespace rh
