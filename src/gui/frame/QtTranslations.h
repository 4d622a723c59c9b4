#pragma once
// The program speaks German whatever the desktop's language: Qt's own texts (file dialogs,
// button boxes, the context menu of edit fields) come from Qt's German translations.

class QCoreApplication;
class QTranslator;

namespace rh {

// Loads Qt's German translations into app and returns the installed translator (owned by
// app); nullptr when they are not installed (the standard dialogs then speak English,
// everything of ours stays German).
QTranslator* installGermanQtTranslations(QCoreApplication& app);

} // namespace rh
