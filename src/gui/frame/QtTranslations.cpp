#include "gui/frame/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace rh {

QTranslator* installGermanQtTranslations(QCoreApplication& app)
{
    // "qt_de" is the catalogue that pulls in qtbase_de and the other installed modules' files.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qt_de"), folder) || translator->load(QStringLiteral("qtbase_de"), folder)) {
        QCoreApplication::installTranslator(translator);
        return translator;
    }
    delete translator;
    return nullptr;
}

} // namespace rh
