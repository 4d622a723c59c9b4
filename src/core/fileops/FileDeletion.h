#pragma once
#include "core/fileops/FileError.h"

#include <string>

namespace rh {

class MessagePort;

enum class DeleteMode {
    ToTrash, // the file can be restored from the desktop's trash
    Direct,  // the file is gone at once
};

// Deletes a file (native path) and then its folder if that became empty. A folder that is
// missing or not empty is no error. A failure is stored in `error` when given, else shown as
// an error message through `messages` (when given). The result is that of deleting the file:
// true when it is gone, and true when there was no file.
bool deleteFileAndDirectory(const std::string& nativePath, DeleteMode mode, FileError* error = nullptr,
                            MessagePort* messages = nullptr);

} // namespace rh
