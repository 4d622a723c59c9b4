/*
 * Saves the first embedded picture of an audio file as its own image file: the dialog proposes a
 * name built from the audio file's path and the picture's MIME type, and savePictureFile writes
 * the chosen file. fileHasEmbeddedPicture asks the same question the command starts with, so a
 * menu entry can be enabled to match.
 */
#include "gui/frame/SavePictureCommand.h"

#include "core/audio/Id3Tables.h"
#include "core/audio/PictureFiles.h"
#include "core/audio/ReaderPool.h"
#include "core/base/FileNames.h"
#include "core/base/PathText.h"
#include "gui/frame/MessageBoxes.h"

#include <QFile>
#include <QFileDialog>

namespace rh {
namespace {

// "JPG Dateien (*.jpg)|*.jpg|" of the MIME table as a Qt filter, then every file.
QString dialogFilter(const std::string& mime)
{
    QStringList filters;
    if (const auto info = mimeByType(mime)) {
        const QString table = QString::fromUtf8(info->filter.data(), static_cast<qsizetype>(info->filter.size()));
        // For "JPG Dateien (*.jpg)|*.jpg|" the parts are "JPG Dateien (*.jpg)" and "*.jpg"; only
        // the first, the described pattern, is a Qt filter, giving "JPG Dateien (*.jpg);;Alle
        // Dateien (*)". An unknown type leaves only the catch-all.
        const QStringList parts = table.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            filters << parts.front();
    }
    filters << QStringLiteral("Alle Dateien (*)");
    return filters.join(QStringLiteral(";;"));
}

} // namespace

bool fileHasEmbeddedPicture(const std::string& audioNativePath)
{
    // The existence check comes first, so a missing file is never handed to the reader pool.
    return isExistingFile(audioNativePath) && firstEmbeddedPicture(audioNativePath, sharedReaderPool()).has_value();
}

bool savePictureOf(QWidget* owner, const std::string& audioNativePath)
{
    const auto picture = firstEmbeddedPicture(audioNativePath, sharedReaderPool());
    if (!picture)
        return false;
    const std::string proposal =
        exportedPicturePath(audioNativePath, SplitPath::of(audioNativePath).folder(), picture->mime);
    const QString chosen = QFileDialog::getSaveFileName(owner, QStringLiteral("Bild als Bilddatei speichern"),
                                                        QFile::decodeName(QByteArray::fromStdString(proposal)),
                                                        dialogFilter(picture->mime));
    if (chosen.isEmpty())
        return false;
    // A returned text is an error message; it is shown and the command counts as not done.
    if (const auto failed = savePictureFile(*picture, QFile::encodeName(chosen).toStdString())) {
        MessageBoxes::show(owner, MessageKind::Error, *failed);
        return false;
    }
    return true;
}

} // namespace rh
