/*
 * Deletes a file into the trash or by unlink, then tries rmdir on its folder, so that a folder the
 * deletion emptied goes too. A failure becomes a FileError with its errno and text. It goes into
 * the caller's error slot or, when none is given, into an error message. A folder failure is told
 * only when the file deletion itself succeeded.
 */
#include "core/fileops/FileDeletion.h"

#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/catalogue/FileErrorText.h"
#include "core/diag/MySignal.h"
#include "core/fileops/PathKind.h"
#include "core/fileops/TrashBin.h"

#include <cerrno>
#include <unistd.h>

namespace rh {
namespace {

// The error slot takes precedence: with both given nothing is shown, and with neither the failure
// is dropped.
void report(const FileError& failure, const std::string& path, FileError* error, MessagePort* messages)
{
    if (error)
        *error = failure;
    else if (messages)
        messages->message(MessageKind::Error, failure.text + "\n\n" + path);
}

bool deleteFile(const std::string& path, DeleteMode mode, FileError& failure)
{
    if (mode == DeleteMode::ToTrash) {
        RH_TRACE_SCOPE("CUtil::DeleteFileAndDirectory - Löschen in den Papierkorb");
        return moveToTrash(path, &failure);
    }
    if (::unlink(path.c_str()) == 0)
        return true;
    // errno is saved at once, before later calls can overwrite it.
    const int code = errno;
    failure = FileError {code, fileErrorText(code)};
    return false;
}

// Errors of removing the folder that only mean "nothing to remove here".
bool isHarmlessFolderError(int code)
{
    // ENOTEMPTY and EEXIST come from a folder still holding entries; ENOENT and ENOTDIR come from
    // one that is gone or is no folder.
    return code == ENOENT || code == ENOTDIR || code == ENOTEMPTY || code == EEXIST;
}

} // namespace

bool deleteFileAndDirectory(const std::string& nativePath, DeleteMode mode, FileError* error, MessagePort* messages)
{
    RH_TRACE_SCOPE("CUtil::DeleteFileAndDirectory");
    bool deleted = true;
    // For a path that is no regular file nothing is deleted and deleted stays true, but the folder
    // is still tried.
    if (pathKind(nativePath) == PATH_FILE) {
        FileError failure;
        deleted = deleteFile(nativePath, mode, failure);
        if (!deleted)
            report(failure, nativePath, error, messages);
    }
    // The folder goes too when that file was its last entry.
    const std::string folder = SplitPath::of(nativePath).folder();
    // A bare name has no folder part, so the current directory is never removed.
    if (!folder.empty() && ::rmdir(folder.c_str()) != 0) {
        const int code = errno;
        if (deleted && !isHarmlessFolderError(code)) // a failed file deletion is the error to tell
            report(FileError {code, fileErrorText(code)}, folder, error, messages);
    }
    return deleted;
}

} // namespace rh
