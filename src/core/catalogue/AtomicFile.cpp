#include "core/catalogue/AtomicFile.h"

#include "core/base/Guid.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {
namespace {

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

// The file a link points to (so saving through a link keeps the link), or the path itself.
std::string resolvedTarget(const std::string& path)
{
    char buf[PATH_MAX];
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), buf))
        return buf;
    return path;
}

// A random part for the temporary name ("{1B4E28BA-…}" without braces and hyphens).
std::string randomPart()
{
    std::string g = newGuidText();
    std::string out;
    for (char c : g)
        if (c != '{' && c != '}' && c != '-')
            out.push_back(c);
    return out.substr(0, 12);
}

} // namespace

AtomicFile::AtomicFile(const std::string& path) : m_target(resolvedTarget(path))
{
    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        m_error = EISDIR;
        return;
    }
    // A file the user made read-only is not replaced behind their back.
    if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        m_error = errno;
        return;
    }
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = folderOf(m_target) + "/." + nameOf(m_target) + "." + randomPart() + ".tmp";
        // 0666 less the umask, as for any new file; an existing file's mode is copied below.
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_error = errno;
        m_temp.clear();
        return;
    }
    if (exists)
        (void)::fchmod(m_fd, old.st_mode & 07777);
}

AtomicFile::~AtomicFile()
{
    if (!m_committed)
        abandon();
}

void AtomicFile::abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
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

bool AtomicFile::commit()
{
    if (m_error == 0 && m_fd >= 0) {
        if (::fsync(m_fd) != 0)
            m_error = errno;
        // close() releases the descriptor even when it reports an error.
        if (::close(m_fd) != 0 && m_error == 0)
            m_error = errno;
        m_fd = -1;
    }
    if (m_error == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
        m_error = errno;
    if (m_error != 0) {
        abandon();
        return false;
    }
    m_committed = true;
    m_temp.clear();
    // Make the rename itself durable; a failure here no longer endangers either file.
    const int dir = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace rh
