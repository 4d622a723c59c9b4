// The desktop program.
#include "core/app/DesktopHelp.h"
#include "core/base/MemoryPolicy.h"
#include "core/base/ProgramVersion.h"
#include "gui/frame/QtTranslations.h"
#include "gui/frame/RillenhofApp.h"
#include "gui/resources/Resources.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    // Answered before Qt starts: they need no display.
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            std::fputs(rh::desktopHelpText().c_str(), stdout);
            return 0;
        }
        if (std::string_view(argv[i]) == "--version") {
            std::printf("rillenhof %s\n", rh::programVersionText().c_str());
            return 0;
        }
    }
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
