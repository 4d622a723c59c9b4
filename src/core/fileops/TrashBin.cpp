#include "core/fileops/TrashBin.h"

#include "core/catalogue/FileErrorText.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>

namespace rh {
namespace {

bool fail(FileError* error, int code)
{
    if (error)
        *error = FileError {code, fileErrorText(code)};
    return false;
}

} // namespace

bool moveToTrash(const std::string& nativePath, FileError* error)
{
    // Qt 6.4 cannot make the home trash when the data folder (~/.local/share) is missing: it
    // then reports success and moves the file into "files/" below the current directory.
    errno = 0;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return fail(error, errno != 0 ? errno : EACCES);

    const QString source = QFile::decodeName(nativePath.c_str());
    QString pathInTrash;
    errno = 0;
    if (!QFile::moveToTrash(source, &pathInTrash))
        return fail(error, errno != 0 ? errno : EIO);
    if (QDir::isRelativePath(pathInTrash)) {
        // No trash was found after all: put the file back rather than leave it in a stray folder.
        std::rename(QFile::encodeName(pathInTrash).constData(), nativePath.c_str());
        return fail(error, EIO);
    }
    return true;
}

} // namespace rh
