/*
 * Takes a one-pass listing of the chosen folders. Walker recurses by file descriptor, using openat
 * and fstatat relative to the open directory, and appends each matching regular file with its size
 * and whole-second modification time to the snapshot's vector. Each directory's (device, inode)
 * pair is recorded, so a directory reached again through a link or an overlapping root is skipped.
 * A stop ends the whole recursion and leaves the snapshot incomplete. Only after the walk does
 * take build the path index, because views into a vector that still grows would dangle.
 */
#include "core/sync/FolderSnapshot.h"

#include "core/audio/AudioScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

// Holds the state of one snapshot's walk across all roots: the set of directories already entered
// and the entry counter that paces the stop checks.
class Walker {
public:
    // Keeps references only, so the extensions, the stop function and the output vector must
    // outlive the walker, as they do inside take.
    Walker(const std::vector<std::string>& extensions, const std::function<bool()>& stop,
           std::vector<SnapshotFile>& files)
        : m_extensions(extensions), m_stop(stop), m_files(files)
    {
    }

    // False once the walk was stopped.
    bool walk(int dirFd, const std::string& folder)
    {
        // walk owns dirFd and closes it on every path. A directory already seen, or one that
        // cannot be statted, is skipped with true, so the walk goes on.
        struct stat self {};
        if (::fstat(dirFd, &self) != 0 || !m_seen.insert({self.st_dev, self.st_ino}).second) {
            ::close(dirFd);
            return true;
        }
        // On success the DIR takes over the descriptor, and closedir at the end releases it.
        DIR* dir = ::fdopendir(dirFd);
        if (!dir) {
            ::close(dirFd);
            return true;
        }
        bool go = true;
        while (go) {
            const dirent* e = ::readdir(dir);
            if (!e)
                break;
            const std::string_view name(e->d_name);
            if (name == "." || name == "..")
                continue;
            // m_count runs over the whole walk, not per directory, so stop is asked on the 1024th,
            // 2048th, … entry.
            if ((++m_count & 1023) == 0 && m_stop && m_stop()) {
                go = false;
                break;
            }
            // A link or an unknown type may turn out to be either kind, and fstatat below settles
            // which.
            const bool maybeFile = e->d_type == DT_REG || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
            const bool maybeDir = e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
            // A regular file of another type needs no stat at all.
            if (e->d_type == DT_REG && !scanMatches(name, m_extensions))
                continue;
            if (!maybeFile && !maybeDir)
                continue; // pipes, sockets, devices
            struct stat st {};
            // Flag 0 follows symbolic links, so a link to a folder is entered and a link to a file
            // is listed under the link's name.
            if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0)
                continue; // gone since the folder was read, or a dangling link
            if (S_ISDIR(st.st_mode)) {
                // A subfolder that cannot be opened is skipped. Only a stop makes the recursion
                // return false, and that unwinds every level. For example, folder "/m/" and name
                // "a" continue as "/m/a/".
                const int sub = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (sub >= 0 && !walk(sub, folder + std::string(name) + "/"))
                    go = false;
            } else if (S_ISREG(st.st_mode) && scanMatches(name, m_extensions)) {
                m_files.push_back({folder + std::string(name), static_cast<uint64_t>(st.st_size),
                                   static_cast<int64_t>(st.st_mtim.tv_sec)});
            }
        }
        ::closedir(dir);
        return go;
    }

private:
    const std::vector<std::string>& m_extensions;
    const std::function<bool()>& m_stop;
    std::vector<SnapshotFile>& m_files;
    std::set<std::pair<uint64_t, uint64_t>> m_seen;
    size_t m_count = 0;
};

// For example, "/music" becomes "/music/" and "" becomes "/". The slash keeps covers from matching
// "/musicals/x" against the root "/music".
std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

FolderSnapshot FolderSnapshot::take(const std::vector<std::string>& folders, const std::vector<std::string>& extensions,
                                    const std::function<bool()>& stop)
{
    FolderSnapshot snap;
    for (const std::string& f : folders)
        snap.m_roots.push_back(withSlash(f));
    // With no extensions nothing is walked. The snapshot stays empty but complete, and its roots
    // still serve covers.
    if (extensions.empty())
        return snap;
    Walker walker(extensions, stop, snap.m_files);
    for (const std::string& root : snap.m_roots) {
        // A root that cannot be opened is passed over without making the snapshot incomplete.
        const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && !walker.walk(fd, root)) {
            // The remaining roots are left unwalked.
            snap.m_complete = false;
            break;
        }
    }
    // Only now: the vector no longer grows, so the views into it stay valid. A folder is
    // entered once however often it is reached, so no path comes twice.
    snap.m_index.reserve(snap.m_files.size());
    for (size_t i = 0; i < snap.m_files.size(); ++i)
        snap.m_index.emplace(snap.m_files[i].path, i);
    return snap;
}

long FolderSnapshot::find(std::string_view path) const
{
    const auto it = m_index.find(path);
    // The stored index is a position in files().
    return it == m_index.end() ? -1 : static_cast<long>(it->second);
}

bool FolderSnapshot::covers(std::string_view path) const
{
    // The strict size test means a root itself, such as "/m/", is not covered; only paths below it
    // are.
    for (const std::string& root : m_roots)
        if (path.size() > root.size() && path.compare(0, root.size(), root) == 0)
            return true;
    return false;
}

} // namespace rh
