#include "core/catalogue/AtomicFile.h"

#include "core/base/Guid.h"
#include "core/catalogue/FileErrorText.h"

#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <unordered_set>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

constexpr size_t kMaxNameBytes = 255;
constexpr size_t kRandomChars = 12;
constexpr char kTempSuffix[] = ".tmp";

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string followSymlinks(std::string path)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf)
            return path;
        const std::string link(buf, static_cast<size_t>(n));
        path = link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    errno = ELOOP;
    return {};
}

namespace {

// ".NAME." for the temporary names of a target, NAME cut so that every name stays legal.
std::string tempPrefix(const std::string& target)
{
    const size_t room = kMaxNameBytes - 2 - kRandomChars - (sizeof kTempSuffix - 1);
    return "." + nameOf(target).substr(0, room) + ".";
}

std::string randomPart()
{
    std::string out;
    for (char c : newGuidText())
        if (std::isxdigit(static_cast<unsigned char>(c)))
            out.push_back(c);
    return out.substr(0, kRandomChars);
}

bool isTempName(const std::string& name, const std::string& prefix)
{
    const size_t suffix = sizeof kTempSuffix - 1;
    if (name.size() != prefix.size() + kRandomChars + suffix || name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - suffix, suffix, kTempSuffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + kRandomChars; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Whether a name is a temporary name of some target of that folder.
bool isAnyTempName(const std::string& name)
{
    const size_t suffix = sizeof kTempSuffix - 1;
    if (name.size() < 3 + kRandomChars + suffix || name[0] != '.')
        return false;
    const size_t dot = name.size() - suffix - kRandomChars - 1;
    return name[dot] == '.' && isTempName(name, name.substr(0, dot + 1));
}

// A temporary file of another target is taken as left behind only after this long: a writer
// that cannot use an unnamed file creates its temporary file and locks it right after.
constexpr time_t kForeignTempAge = 60;

// Temporary files that no writer holds (each writer locks its own): left behind by a write
// that was killed. This target's go at once, other targets' once they are older than a
// minute. Removed; a failure here harms nothing.
void removeStaleTemporaries(const std::string& folder, const std::string& target)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = tempPrefix(target);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const bool own = isTempName(entry->d_name, prefix);
        if (!own && !isAnyTempName(entry->d_name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (own || now - st.st_mtime > kForeignTempAge)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// True the first time a folder is written into by this process. Writes killed before that
// left their temporary files there; later ones belong to writers that were alive when the
// folder was looked through, and a folder of thousands of files is not read again for each.
bool firstWriteInto(const std::string& folder)
{
    static std::mutex mutex;
    static std::unordered_set<std::string> seen;
    const std::lock_guard lock(mutex);
    return seen.insert(folder).second;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path) : m_target(followSymlinks(path))
{
    if (m_target.empty()) {
        m_error = ELOOP;
        return;
    }
    m_folder = folderOf(m_target);
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        m_error = S_ISDIR(old.st_mode) ? EISDIR : kErrorNotRegularFile;
        return;
    }
    // A file the user made read-only is not replaced behind their back.
    if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        m_error = errno;
        return;
    }
    // 0666 less the umask, as for any new file; an existing file's mode is copied below.
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) && !openNamed())
        return;
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    (void)::flock(m_fd, LOCK_EX); // marks the temporary file as in use (see removeStaleTemporaries)
    if (exists) {
        // The owner where we may set it (as root, or a group we belong to); the mode after it,
        // since a change of owner clears the set-ID bits.
        (void)::fchown(m_fd, old.st_uid, old.st_gid);
        (void)::fchmod(m_fd, old.st_mode & 07777);
    }
}

bool AtomicFile::openNamed()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temp = m_folder + "/" + tempPrefix(m_target) + randomPart() + kTempSuffix;
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    m_error = errno;
    m_temp.clear();
    return false;
}

AtomicFile::~AtomicFile()
{
    if (!m_committed)
        abandon();
}

void AtomicFile::abandon()
{
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool AtomicFile::write(const char* data, size_t size)
{
    if (m_error != 0 || m_fd < 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string AtomicFile::contentPath() const
{
    if (m_error != 0 || m_fd < 0)
        return {};
    // The unnamed file is reached through its descriptor's link in /proc.
    return m_temp.empty() ? "/proc/self/fd/" + std::to_string(m_fd) : m_temp;
}

bool AtomicFile::prepare()
{
    if (m_prepared)
        return m_error == 0;
    if (m_error == 0 && m_fd < 0)
        m_error = EBADF;
    if (m_error == 0 && ::fsync(m_fd) != 0)
        m_error = errno;
    // The unnamed file gets a name only now, for the moment until the rename.
    for (int attempt = 0; m_error == 0 && m_temp.empty() && attempt < 100; ++attempt) {
        const std::string name = m_folder + "/" + tempPrefix(m_target) + randomPart() + kTempSuffix;
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            m_temp = name;
        else if (errno != EEXIST)
            m_error = errno;
    }
    if (m_error == 0 && m_temp.empty())
        m_error = EEXIST;
    m_prepared = m_error == 0;
    if (m_error != 0)
        abandon();
    return m_prepared;
}

bool AtomicFile::commit()
{
    if (!prepare())
        return false;
    if (m_error == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
        m_error = errno;
    if (m_error != 0) {
        abandon();
        return false;
    }
    m_committed = true;
    m_temp.clear();
    ::close(m_fd); // after the rename: until then the lock keeps the name from being taken as stale
    m_fd = -1;
    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    if (firstWriteInto(m_folder))
        removeStaleTemporaries(m_folder, m_target);
    return true;
}

} // namespace rh
