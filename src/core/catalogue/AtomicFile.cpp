#include "core/catalogue/AtomicFile.h"

#include "core/base/PathText.h"
#include "core/catalogue/FileErrorText.h"
#include "core/fileops/FileMetadata.h"
#include "core/fileops/TemporaryFiles.h"
#include "core/journal/JournalOperation.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

namespace {

// `size` bytes from `offset`; empty when they cannot all be read.
std::string readPart(int fd, uint64_t offset, uint64_t size)
{
    std::string bytes(size, '\0');
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        done += static_cast<size_t>(n);
    }
    return bytes;
}

uint64_t sizeOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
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
        path = link[0] == '/' ? link : parentFolder(path) + "/" + link;
    }
    errno = ELOOP;
    return {};
}

AtomicFile::AtomicFile(const std::string& path) : m_target(followSymlinks(path))
{
    if (m_target.empty()) {
        m_error = ELOOP;
        return;
    }
    m_folder = parentFolder(m_target);
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    m_replaces = exists;
    if (exists && !S_ISREG(old.st_mode)) {
        m_error = S_ISDIR(old.st_mode) ? EISDIR : kErrorNotRegularFile;
        return;
    }
    // A file the user made read-only is not replaced behind their back, not even by root.
    if (exists && (m_error = replaceRefusal(m_target, old)) != 0)
        return;
    removeLeftoverTemporaries(m_folder);
    // 0666 less the umask, as for any new file; an existing file's mode is taken over below.
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) && !openNamed())
        return;
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    (void)::flock(m_fd, LOCK_EX); // marks the temporary file as in use once it has a name
    // Owner, mode, extended attributes and access list of the old file, or no replace at all.
    if (exists && (m_error = carryMetadata(m_target, old, m_fd, MetadataRule::KeepAll)) != 0)
        abandon();
}

bool AtomicFile::openNamed()
{
    const LockedTemporary t = createLockedTemporary(m_folder, {}, O_WRONLY, 0666);
    if (t.fd < 0) {
        m_error = errno;
        return false;
    }
    m_fd = t.fd;
    m_temp = t.path;
    return true;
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
        const std::string name = newTemporaryPath(m_folder);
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

void AtomicFile::keepsMiddle(uint64_t oldHeadSize, uint64_t oldTailSize, uint64_t newHeadSize, uint64_t newTailSize)
{
    m_middle = Middle {oldHeadSize, oldTailSize, newHeadSize, newTailSize};
}

// The old file's parts and the new file's identity, on the disk before the old file goes.
uint32_t AtomicFile::recordInJournal() const
{
    if (!m_replaces || !journal::recording())
        return 0;
    const int oldFd = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const int newFd = ::open(m_temp.c_str(), O_RDONLY | O_CLOEXEC);
    uint32_t ticket = 0;
    if (oldFd >= 0 && newFd >= 0) {
        const uint64_t oldSize = sizeOf(oldFd);
        const uint64_t newSize = sizeOf(newFd);
        Middle m = m_middle.value_or(Middle {oldSize, 0, newSize, 0});
        if (m.oldHead + m.oldTail > oldSize || m.newHead + m.newTail > newSize)
            m = Middle {oldSize, 0, newSize, 0};
        const std::string newHead = readPart(newFd, 0, m.newHead);
        const std::string newTail = readPart(newFd, newSize - m.newTail, m.newTail);
        ticket = journal::intendReplace(m_target, oldSize, readPart(oldFd, 0, m.oldHead),
                                        readPart(oldFd, oldSize - m.oldTail, m.oldTail), newSize, m.newHead, m.newTail,
                                        partsHash(newHead, newTail));
    }
    if (oldFd >= 0)
        ::close(oldFd);
    if (newFd >= 0)
        ::close(newFd);
    return ticket;
}

bool AtomicFile::commit()
{
    if (!prepare())
        return false;
    const uint32_t ticket = m_error == 0 ? recordInJournal() : 0;
    if (m_error == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
        m_error = errno;
    if (m_error != 0) {
        abandon();
        return false;
    }
    m_committed = true;
    journal::done(ticket, m_target);
    m_temp.clear();
    ::close(m_fd); // after the rename: until then the lock keeps the name from being taken as stale
    m_fd = -1;
    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace rh
