#pragma once
#include <QMainWindow>

class QMenu;

namespace rh {

// The program's main window: menu bar, and (as the work lands) toolbar, the record form
// above the list, and the status bar with its counters.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

private:
    void buildMenus();
};

} // namespace rh
