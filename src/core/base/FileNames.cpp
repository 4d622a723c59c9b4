/*
 * Provides disk checks through stat, numbered alternatives for file names already taken, and
 * folder creation that records each folder it makes in the journal.
 */
#include "core/base/FileNames.h"

#include "core/base/PathText.h"
#include "core/journal/JournalOperation.h"

#include <cerrno>
#include <sys/stat.h>

namespace rh {

bool isExistingFile(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isExistingDirectory(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string numberedFileName(std::string_view path, int n)
{
    const SplitPath parts = SplitPath::of(path);
    return parts.drive + parts.dir + parts.name + "_" + std::to_string(n) + parts.ext;
}

UniqueName uniqueFileName(std::string_view path)
{
    UniqueName result {std::string(path), false};
    // The disk is checked under the native form, but the stored form is numbered and returned, so
    // a Windows path keeps its backslashes.
    if (!isExistingFile(nativePath(path)))
        return result;
    for (int n = 1;; ++n) {
        std::string candidate = numberedFileName(path, n);
        if (!isExistingFile(nativePath(candidate))) {
            result.path = std::move(candidate);
            result.changed = true;
            return result;
        }
    }
}

bool createDirectory(std::string_view pathIn)
{
    for (size_t i = 0; i < pathIn.size(); ++i) {
        if (pathIn[i] != ' ')
            continue;
        const bool sepBefore = i > 0 && isSeparatorIn(pathIn, pathIn[i - 1]);
        const bool sepAfter = i + 1 < pathIn.size() && isSeparatorIn(pathIn, pathIn[i + 1]);
        if (sepBefore || sepAfter || i + 1 == pathIn.size())
            return false;
    }
    std::string path = nativePath(pathIn);
    // Trailing slashes are dropped, but a lone "/" stays, so the recursion ends at the root as an
    // existing folder.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return false;
    if (isExistingDirectory(path))
        return true;
    const size_t sep = path.find_last_of('/');
    // Parents come first: "a/b/c" with only "a" present creates "a/b", then "a/b/c", and journals
    // both.
    if (sep != std::string::npos && sep > 0) {
        if (!createDirectory(path.substr(0, sep)))
            return false;
    }
    if (::mkdir(path.c_str(), 0777) == 0) {
        journal::folderCreated(path);
        return true;
    }
    // Another process may have created it meanwhile; that counts as success only if it is a
    // folder.
    return errno == EEXIST && isExistingDirectory(path);
}

} // namespace rh
