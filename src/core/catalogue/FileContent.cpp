#include "core/catalogue/FileContent.h"

#include "core/catalogue/FileErrorText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

// Read rather than mapped: a file that shrinks while it is read (another program saving
// it) then gives a short read instead of a bus error.
FileContent::FileContent(const std::string& path)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only a regular file is read.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = fileErrorText(errno);
        return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        m_error = fileErrorText(S_ISDIR(st.st_mode) ? EISDIR : st.st_mode != 0 ? kErrorNotRegularFile : error);
        return;
    }
    (void)::fcntl(m_fd, F_SETFL, 0); // back to blocking reads (it makes no difference to a regular file)
    m_size = static_cast<size_t>(st.st_size);
    if (m_size == 0)
        return;
    // Anonymous pages: only what is read takes memory, and released pages go back at once.
    void* room = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        m_error = fileErrorText(errno);
        m_size = 0;
        return;
    }
    m_data = static_cast<uint8_t*>(room);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileContent::~FileContent()
{
    if (m_data)
        ::munmap(m_data, m_size);
    if (m_fd >= 0)
        ::close(m_fd);
}

size_t FileContent::fill(size_t bytes)
{
    constexpr size_t kChunk = 8 << 20;
    bytes = std::min(bytes, m_size);
    while (m_filled < bytes && !m_atEnd && ok()) {
        const size_t chunk = std::min(m_size - m_filled, kChunk);
#ifdef MADV_POPULATE_WRITE
        // The chunk's pages in one go rather than one fault per page while read() fills them.
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        const size_t from = m_filled / page * page;
        ::madvise(m_data + from, m_filled + chunk - from, MADV_POPULATE_WRITE);
#endif
        const ssize_t n = ::read(m_fd, m_data + m_filled, chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = fileErrorText(errno);
            break;
        }
        if (n == 0) {
            m_atEnd = true; // the file became shorter: what is there counts
            break;
        }
        m_filled += static_cast<size_t>(n);
    }
    return m_filled;
}

void FileContent::release(size_t offset)
{
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t upTo = std::min(offset, m_filled) / page * page;
    if (!m_data || upTo <= m_released)
        return;
    ::madvise(m_data + m_released, upTo - m_released, MADV_DONTNEED);
    m_released = upTo;
}

} // namespace rh
