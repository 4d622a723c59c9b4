#pragma once
// The desktop's trash (the freedesktop.org trash folders), where deleted files can be
// restored from.
#include "core/fileops/FileError.h"

#include <string>

namespace rh {

// Moves a file into the trash: the user's home trash, or the trash at the top of the file
// system the file lives on (TrashLocation.h). The file is taken by the bytes of its path,
// whatever their encoding; the info file beside it names that path. Creates the user's data
// folder when it is missing. On failure the file stays where it was and `error` (when given)
// says why.
bool moveToTrash(const std::string& nativePath, FileError* error = nullptr);

// Takes a file back out of the trash to `original` (whose folder must exist), never over
// another file, and removes its info file.
bool restoreFromTrash(const std::string& inTrash, const std::string& infoFile, const std::string& original,
                      FileError* error = nullptr);

} // namespace rh
