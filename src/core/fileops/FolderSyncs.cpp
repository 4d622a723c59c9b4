/*
 * Syncs folders after renames. FolderSyncs gathers each changed folder once in a set and syncs
 * them on syncAll or at destruction, and each sync is reported to a process-wide observer.
 */
#include "core/fileops/FolderSyncs.h"

#include "core/base/PathText.h"

#include <fcntl.h>
#include <unistd.h>

namespace rh {
namespace {

void syncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Open and fsync failures are ignored; the observer is told of the folder either way.
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    if (folderSyncObserver())
        folderSyncObserver()(folder);
}

} // namespace

std::function<void(const std::string& folder)>& folderSyncObserver()
{
    // A function-local static, created on first use and shared by all callers.
    static std::function<void(const std::string&)> observer;
    return observer;
}

void syncFolderOf(const std::string& path)
{
    syncFolder(parentFolder(path));
}

void FolderSyncs::renamed(const std::string& from, const std::string& to)
{
    m_folders.insert(parentFolder(from));
    m_folders.insert(parentFolder(to));
}

void FolderSyncs::syncAll()
{
    for (const std::string& folder : m_folders)
        syncFolder(folder);
    // Cleared, so that the destructor's syncAll after an explicit one syncs nothing twice.
    m_folders.clear();
}

} // namespace rh
