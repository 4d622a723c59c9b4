/*
 * Carries out the document's file questions with Qt's standard dialogs and message boxes, all
 * parented to one owner widget. Paths cross between std::string and QString through QFile's encode
 * and decode functions, and an empty dialog result becomes "no path".
 */
#include "gui/frame/FileDialogs.h"

#include "core/app/DocumentStrings.h"
#include "core/base/StringTable.h"
#include "gui/frame/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace rh {
namespace {

// With the filter extension ".rhof" the result is "<name> (*.rhof *.RHOF);;Alle Dateien (*)".
QString filter()
{
    const DocumentStrings& s = projectDocumentStrings();
    const QString ext = QString::fromStdString(s.filterExt); // ".rhof"
    // Sub-projects are written with ".RHOF": show both spellings.
    return QStringLiteral("%1 (*%2 *%3);;Alle Dateien (*)")
        .arg(QString::fromStdString(s.filterName), ext, ext.toUpper());
}

std::optional<std::string> localPath(const QString& chosen)
{
    // The file dialogs return an empty string when the user cancels, and that becomes nullopt.
    if (chosen.isEmpty())
        return std::nullopt;
    // Converts to the file system's local 8-bit encoding; chooseSavePath uses decodeName for the
    // opposite direction.
    return QFile::encodeName(chosen).toStdString();
}

} // namespace

std::optional<std::string> FileDialogs::chooseOpenPath()
{
    return localPath(QFileDialog::getOpenFileName(m_owner, QStringLiteral("Öffnen"), QString(), filter()));
}

std::optional<std::string> FileDialogs::chooseSavePath(const std::string& suggestion)
{
    // The dialog asks itself before it overwrites a file.
    return localPath(QFileDialog::getSaveFileName(m_owner, QStringLiteral("Speichern unter"),
                                                  QFile::decodeName(QByteArray::fromStdString(suggestion)), filter()));
}

std::string FileDialogs::saveQuestion(const std::string& title)
{
    // For the title "Alben" the text is: Änderungen in "Alben" speichern?
    return "Änderungen in \"" + title + "\" speichern?";
}

Button FileDialogs::askSaveChanges(const std::string& title)
{
    // Returns whichever of Yes, No or Cancel MessageBoxes reports.
    return MessageBoxes::show(m_owner, MessageKind::YesNoCancel, saveQuestion(title));
}

void FileDialogs::showError(const std::string& text)
{
    MessageBoxes::show(m_owner, MessageKind::Error, text);
}

bool FileDialogs::askSaveAsInstead(const std::string& question)
{
    // The caption comes from the string table. NoButton lets the two buttons below be added in
    // their own order.
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(std::string(loadString(313))),
                    QString::fromStdString(question), QMessageBox::NoButton, m_owner);
    const QAbstractButton* saveAs = box.addButton(QStringLiteral("Speichern unter …"), QMessageBox::AcceptRole);
    // Cancel is the default, so Enter alone does not start a save under another name.
    box.setDefaultButton(box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole));
    box.exec();
    // True only for a click on "Speichern unter …"; Cancel, Escape or closing the box all give
    // false.
    return box.clickedButton() == saveAs;
}

} // namespace rh
