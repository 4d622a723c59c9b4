#include "core/fileops/TrashLocation.h"

#include "core/base/PathText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string dataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return xdg;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
}

// Creates a folder and its missing parents, new ones private to the user. 0 or an errno.
int makeFolders(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    if (const std::string parent = parentFolder(path); parent != path)
        if (const int code = makeFolders(parent))
            return code;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// A trash folder below a shared top folder must be the user's own real folder: a link or a
// folder of someone else would hand the trashed files to another place or person.
bool isOwnFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The user's folder `name` below `parent`, made (private) when it is missing.
std::optional<std::string> ownFolderBelow(const std::string& parent, const std::string& name)
{
    const std::string path = parent + "/" + name;
    (void)::mkdir(path.c_str(), 0700);
    if (!isOwnFolder(path))
        return std::nullopt;
    return path;
}

// The top folder of the file system that holds `folder` (an absolute, resolved path).
std::string topFolderOf(std::string folder, uint64_t device)
{
    while (folder != "/") {
        const std::string parent = parentFolder(folder);
        struct stat st {};
        if (::stat(parent.c_str(), &st) != 0 || static_cast<uint64_t>(st.st_dev) != device)
            break;
        folder = parent;
    }
    return folder;
}

std::optional<std::string> topFolderTrash(const std::string& top)
{
    const std::string uid = std::to_string(::getuid());
    // The administrator's shared trash: a real folder with the sticky bit, one folder per user.
    const std::string shared = (top == "/" ? std::string() : top) + "/.Trash";
    struct stat st {};
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX))
        if (auto own = ownFolderBelow(shared, uid))
            return own;
    return ownFolderBelow(top == "/" ? std::string() : top, ".Trash-" + uid);
}

} // namespace

std::optional<TrashPlace> trashPlaceFor(const std::string& nativePath, uint64_t device, int& error)
{
    const std::string data = dataHome();
    if (data.empty()) {
        error = ENOENT;
        return std::nullopt;
    }
    if ((error = makeFolders(data)) != 0)
        return std::nullopt;

    // The info file names the file by its absolute path, its folder's links resolved.
    char resolved[PATH_MAX];
    if (!::realpath(parentFolder(nativePath).c_str(), resolved)) {
        error = errno;
        return std::nullopt;
    }
    const std::string folder = resolved;
    const std::string name = nativePath.substr(nativePath.find_last_of('/') + 1);
    const std::string absolute = (folder == "/" ? std::string() : folder) + "/" + name;

    struct stat st {};
    if (::stat(data.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == device) {
        const std::string trash = data + "/Trash";
        if ((error = makeFolders(trash)) != 0)
            return std::nullopt;
        return TrashPlace {trash, absolute};
    }
    // Another file system: its own trash at its top, where a rename can reach it.
    const std::string top = topFolderOf(folder, device);
    const std::optional<std::string> trash = topFolderTrash(top);
    if (!trash) {
        error = EXDEV;
        return std::nullopt;
    }
    return TrashPlace {*trash, top == "/" ? absolute : absolute.substr(top.size() + 1)};
}

} // namespace rh
