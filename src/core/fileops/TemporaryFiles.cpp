/*
 * Names, creates and cleans up the program's temporary files. A new name joins the fixed prefix,
 * up to twelve hex digits taken from a fresh GUID text, the suffix and an optional extension, and
 * isTemporaryName checks exactly that shape. createLockedTemporary first clears leftovers from the
 * folder once per process, then creates the file exclusively and takes an exclusive flock.
 * removeLeftoverTemporaries unlinks only files whose lock it gets without waiting. Both sides
 * compare an open descriptor's device and inode with the name's, so they act only on the file they
 * hold.
 */
#include "core/fileops/TemporaryFiles.h"

#include "core/base/Guid.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace rh {
namespace {

constexpr std::string_view kPrefix = ".rillenhof-";
constexpr std::string_view kSuffix = ".tmp";
constexpr size_t kRandomChars = 12;
// Longest extension after its dot that a temporary name may carry; ".flac" uses 4 of the 16.
constexpr size_t kMostExtensionChars = 16;

// Keeps only the hex digits of the GUID text, so dashes and braces drop out, then cuts the result
// to kRandomChars.
std::string randomPart()
{
    std::string out;
    for (char c : newGuidText())
        if (std::isxdigit(static_cast<unsigned char>(c)))
            out.push_back(c);
    return out.substr(0, kRandomChars);
}

// Device and inode together identify a file, so a name that was swapped for another file since the
// open gives false.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True the first time a folder is written into by this process.
bool firstWriteInto(const std::string& folder)
{
    // Kept for the life of the process, and the mutex makes check and insert one step across
    // threads. Folders are compared as the strings given, so "a" and "a/" count as two.
    static std::mutex mutex;
    static std::unordered_set<std::string> seen;
    const std::lock_guard lock(mutex);
    return seen.insert(folder).second;
}

} // namespace

bool isTemporaryName(std::string_view name)
{
    if (!name.starts_with(kPrefix))
        return false;
    name.remove_prefix(kPrefix.size());
    // The digits and the suffix must both still fit: at least 12 + 4 = 16 characters after the
    // prefix.
    if (name.size() < kRandomChars + kSuffix.size())
        return false;
    for (size_t i = 0; i < kRandomChars; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    name.remove_prefix(kRandomChars);
    if (!name.starts_with(kSuffix))
        return false;
    name.remove_prefix(kSuffix.size());
    if (name.empty())
        return true;
    // An extension is a dot and 1 to 16 letters or digits, so ".mp3" passes while "." and
    // ".tar.gz" fail.
    if (name.front() != '.' || name.size() < 2 || name.size() > 1 + kMostExtensionChars)
        return false;
    for (char c : name.substr(1))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string newTemporaryPath(const std::string& folder, const std::string& extension)
{
    std::string path = folder;
    // An empty folder yields a name at the root, "/.rillenhof-…".
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path.append(kPrefix).append(randomPart()).append(kSuffix).append(extension);
}

LockedTemporary createLockedTemporary(const std::string& folder, const std::string& extension, int flags,
                                      unsigned mode)
{
    // The cleanup runs before this file exists, so the new file can never be taken for a leftover.
    removeLeftoverTemporaries(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        LockedTemporary t;
        t.path = newTemporaryPath(folder, extension);
        t.fd = ::open(t.path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (t.fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Where locks exist at all, a cleaner of another run can have taken the file in the
        // moment before the lock: then its name is gone, and another one is made.
        const bool locked = ::flock(t.fd, LOCK_EX) == 0;
        struct stat own {};
        struct stat named {};
        // Kept when flock is refused (no locks on that file system) or the name still leads to the
        // locked descriptor. A failed stat or a swapped name closes it, and another name is tried.
        if (!locked || (::fstat(t.fd, &own) == 0 && ::lstat(t.path.c_str(), &named) == 0 && sameFile(own, named)))
            return t;
        ::close(t.fd);
    }
    // Set here so that callers see EEXIST once all 100 tries are used up, whatever the last close
    // left in errno.
    errno = EEXIST;
    return {};
}

void removeLeftoverTemporaries(const std::string& folder)
{
    // Only the first call per folder scans it; files that appear later are taken to belong to
    // writers still running.
    if (!firstWriteInto(folder))
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        // O_NOFOLLOW skips links and O_NONBLOCK keeps the open from waiting on a FIFO; the S_ISREG
        // test then limits removal to regular files.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // A writer holds its lock until its file is renamed or gone, so an unlocked one is left over.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(path.c_str(), &named) == 0 && sameFile(held, named))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace rh
