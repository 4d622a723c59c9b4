#include "core/fileops/FolderSyncs.h"

#include <fcntl.h>
#include <unistd.h>

namespace rh {
namespace {

std::string folderOf(const std::string& path)
{
    const size_t sep = path.find_last_of('/');
    if (sep == std::string::npos)
        return ".";
    return sep == 0 ? "/" : path.substr(0, sep);
}

void syncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    static std::function<void(const std::string&)> observer;
    return observer;
}

void syncFolderOf(const std::string& path)
{
    syncFolder(folderOf(path));
}

void FolderSyncs::renamed(const std::string& from, const std::string& to)
{
    m_folders.insert(folderOf(from));
    m_folders.insert(folderOf(to));
}

void FolderSyncs::syncAll()
{
    for (const std::string& folder : m_folders)
        syncFolder(folder);
    m_folders.clear();
}

} // namespace rh
