#include "core/catalogue/FileContent.h"

#include "core/catalogue/FileErrorText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

// Read into memory rather than mapped: a file that shrinks while it is read (another
// program saving it) then gives a short read instead of a bus error.
FileContent::FileContent(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_error = fileErrorText(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        m_error = fileErrorText(S_ISDIR(st.st_mode) ? EISDIR : st.st_mode != 0 ? kErrorNotRegularFile : error);
        ::close(fd);
        return;
    }
    (void)::fcntl(fd, F_SETFL, 0); // back to blocking reads (it makes no difference to a regular file)
    const size_t expected = static_cast<size_t>(st.st_size);
    m_data.reset(new uint8_t[expected > 0 ? expected : 1]);
    while (m_size < expected) {
        const ssize_t n = ::read(fd, m_data.get() + m_size, expected - m_size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = fileErrorText(errno);
            ::close(fd);
            return;
        }
        if (n == 0)
            break; // the file became shorter: read what is there
        m_size += static_cast<size_t>(n);
    }
    ::close(fd);
    m_ok = true;
}

} // namespace rh
