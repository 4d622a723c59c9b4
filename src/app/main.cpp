// The desktop program.
#include "gui/frame/MainFrame.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rillenhof"));
    rh::MainFrame frame;
    frame.show();
    return app.exec();
}
