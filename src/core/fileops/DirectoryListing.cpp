/*
 * Lists one folder's regular files and subfolders, taking each entry's kind from the directory
 * entry where it tells it and from a stat (which follows links) otherwise. VisitedFolders records
 * folders by device and inode, so a recursive walk can refuse to enter one twice.
 * withTrailingSlash gives the prefix that the listing and the stat calls join names to.
 */
#include "core/fileops/DirectoryListing.h"

#include <dirent.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace rh {
namespace {

// Lets unique_ptr close the directory stream on every return path.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// The kind from the directory entry itself where the file system tells it; a stat otherwise.
bool kindOf(const std::string& folder, const dirent& e, ListedEntry::Kind& kind)
{
    if (e.d_type == DT_REG || e.d_type == DT_DIR) {
        kind = e.d_type == DT_DIR ? ListedEntry::Kind::Directory : ListedEntry::Kind::File;
        return true;
    }
    // Pipes, sockets, devices and the like are dropped without a stat; only links and entries of
    // unreported kind are looked up.
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    // stat follows a link, so a link to a folder counts as a folder, while a dangling link fails
    // here and is left out.
    if (::stat((folder + e.d_name).c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return false;
    kind = S_ISDIR(st.st_mode) ? ListedEntry::Kind::Directory : ListedEntry::Kind::File;
    return true;
}

} // namespace

std::vector<ListedEntry> listDirectory(const std::string& folderIn)
{
    const std::string folder = withTrailingSlash(folderIn);
    std::vector<ListedEntry> entries;
    // An empty folder stands for the current directory; joined names then stay relative.
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir)
        return entries;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..")
            continue;
        ListedEntry entry;
        if (kindOf(folder, *e, entry.kind)) {
            entry.name = name;
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

bool VisitedFolders::enter(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
        return false;
    // second is false for a device and inode pair seen before, such as a link back to an ancestor
    // folder.
    return m_seen.emplace(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)).second;
}

std::string withTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

} // namespace rh
