// The desktop program.
#include "core/base/MemoryPolicy.h"
#include "gui/frame/QtTranslations.h"
#include "gui/frame/RillenhofApp.h"
#include "gui/resources/Resources.h"

#include <QApplication>

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rillenhof"));
    QApplication::setDesktopFileName(QStringLiteral("rillenhof"));
    QApplication::setWindowIcon(rh::programIcon());
    rh::installGermanQtTranslations(app);

    // QApplication took its own options out of argv; the rest is ours, as the bytes were given.
    std::vector<std::string> args(argv + 1, argv + argc);
    rh::CRillenhofApp program(std::move(args));
    if (program.startUp() == rh::CRillenhofApp::Start::HandedOver)
        return 0;
    const int rc = QApplication::exec();
    program.shutDown();
    return rc;
}
