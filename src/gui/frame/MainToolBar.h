#pragma once
// The main window's toolbar ("Symbolleiste"): the file commands, reading files, search and
// sort, the picture and lyrics windows, play and stop, and the information box; then the four
// navigation buttons (F5 to F8), which stay hidden while the navigation window is closed.
#include <QHash>
#include <QToolBar>

class QAction;

namespace rh {

class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    // `actions` are the menu's actions by command id; commands that are only on the
    // toolbar (the navigation buttons) get actions of their own, and `shortcutOwner` gets
    // their keys, which work while the buttons are hidden.
    MainToolBar(const QHash<int, QAction*>& actions, QWidget* shortcutOwner, QWidget* parent = nullptr);

    // Shows or hides the navigation buttons and their separator.
    void setNavigationVisible(bool visible);
    bool navigationVisible() const { return m_navigationVisible; }
    const QHash<int, QAction*>& ownActions() const { return m_own; }

private:
    QHash<int, QAction*> m_own;
    QList<QAction*> m_navigation; // the separator 32805 and the buttons 1314 … 1317
    bool m_navigationVisible = true;
};

} // namespace rh
