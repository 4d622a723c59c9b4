/*
 * Serves byte ranges either from a view given at construction or from a regular file through one
 * reusable buffer of kWindow bytes, refilled with pread from the requested offset on each miss.
 */
#include "core/audio/PayloadSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rh {

PayloadSource::PayloadSource(std::string_view bytes)
    : m_memory(bytes)
    , m_size(bytes.size())
{
}

PayloadSource::PayloadSource(const std::string& nativePath)
{
    // Non-blocking so that a FIFO is refused at once instead of waiting for a writer.
    m_fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = std::string("Die Datei lässt sich nicht öffnen: ") + std::strerror(errno);
        return;
    }
    struct stat st {};
    // Only regular files are accepted; on failure the descriptor is closed and the size stays 0,
    // so every later at() returns nothing.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = "Das ist keine gewöhnliche Datei.";
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_size = static_cast<uint64_t>(st.st_size);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

PayloadSource::~PayloadSource()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string_view PayloadSource::at(uint64_t offset, size_t length)
{
    if (offset >= m_size)
        return {};
    length = static_cast<size_t>(std::min<uint64_t>({length, kWindow, m_size - offset}));
    if (m_fd < 0)
        return m_error.empty() ? m_memory.substr(static_cast<size_t>(offset), length) : std::string_view();
    // A request wholly inside the loaded window is cut from it without reading: after a miss at 0,
    // a request at 4096 for 100 bytes is served from memory.
    if (offset >= m_windowStart && offset + length <= m_windowStart + m_windowLength)
        return std::string_view(m_window).substr(static_cast<size_t>(offset - m_windowStart), length);
    m_window.resize(kWindow);
    m_windowStart = offset;
    m_windowLength = 0;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kWindow, m_size - offset));
    // Retries reads interrupted by a signal; an error or an early end of file stops the loop, sets
    // the error and leaves the window holding only what was read.
    while (m_windowLength < want) {
        const ssize_t got = ::pread(m_fd, m_window.data() + m_windowLength, want - m_windowLength,
                                    static_cast<off_t>(offset + m_windowLength));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = std::string("Lesefehler: ") + std::strerror(errno);
            break;
        }
        if (got == 0) {
            m_error = "Die Datei wurde beim Lesen kürzer.";
            break;
        }
        m_windowLength += static_cast<size_t>(got);
    }
    return std::string_view(m_window).substr(0, std::min(length, m_windowLength));
}

} // namespace rh
