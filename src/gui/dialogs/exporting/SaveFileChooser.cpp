/*
 * Both exported functions share one QFileDialog setup that differs only in accept mode: saving
 * accepts any file name, opening only an existing file. The dialog starts at the current name when
 * there is one.
 */
#include "gui/dialogs/exporting/SaveFileChooser.h"

#include <QFileDialog>

namespace rh {
namespace {

QString choose(QWidget* owner, const QString& current, const QString& filter, const QString& suffix,
               QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, QString(), QString(), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (!current.isEmpty())
        dialog.selectFile(current);
    // A cancelled dialog, or one accepted with no selection, gives an empty QString, which the
    // calling dialogs treat as "keep the old name".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString chooseSaveFile(QWidget* owner, const QString& current, const QString& filter, const QString& suffix)
{
    return choose(owner, current, filter, suffix, QFileDialog::AcceptSave);
}

QString chooseOpenFile(QWidget* owner, const QString& current, const QString& filter, const QString& suffix)
{
    return choose(owner, current, filter, suffix, QFileDialog::AcceptOpen);
}

} // namespace rh
