#include "gui/frame/MainFrame.h"

#include "gui/frame/MenuBuilder.h"

#include "core/base/StringTable.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace rh {

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Rillenhof"));
    setObjectName(QStringLiteral("MainFrame"));
    resize(1000, 700);
    buildMenus();
    statusBar()->showMessage(QString::fromUtf8(loadString(57345).data(), static_cast<int>(loadString(57345).size())));
    setCentralWidget(new QWidget(this));
}

void MainFrame::buildMenus()
{
    MenuBuilder builder(menuBar());
    builder.build();
    if (QAction* exit = builder.action(MenuBuilder::kAppExit))
        connect(exit, &QAction::triggered, this, &QWidget::close);
}

} // namespace rh
