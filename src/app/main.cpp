// The desktop program.
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsLifecycle.h"
#include "gui/frame/MainFrame.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rillenhof"));
    rh::startSettings(rh::settings());
    int rc = 0;
    {
        rh::MainFrame frame;
        frame.show();
        rc = app.exec();
    }
    rh::finishSettings(rh::settings());
    return rc;
}
