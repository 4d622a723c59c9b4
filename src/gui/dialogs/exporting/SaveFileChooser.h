#pragma once
// The file dialogs of the export windows: a save dialog that asks before replacing a file and
// adds a default extension, and an open dialog; both start at the current name. Empty when
// the user cancels.
#include <QString>

class QWidget;

namespace rh {

// `filter` in Qt's form ("CSV Datei (*.csv);;AlleDateien (*)"), `suffix` without the dot.
QString chooseSaveFile(QWidget* owner, const QString& current, const QString& filter, const QString& suffix);
QString chooseOpenFile(QWidget* owner, const QString& current, const QString& filter, const QString& suffix);

} // namespace rh
