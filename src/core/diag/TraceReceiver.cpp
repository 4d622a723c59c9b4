/*
 * Is the viewer's side of the local trace socket. bind() creates the socket file, refusing a file
 * of another kind or one a live viewer holds. receive() waits for and decodes one datagram. The
 * destructor closes the socket and removes the file.
 */
#include "core/diag/TraceReceiver.h"

#include "core/catalogue/FileErrorText.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace rh {
namespace {

// A datagram connect succeeds only when a socket is bound at the path, which tells a running
// viewer from a socket file left behind.
bool someoneListens(const sockaddr_un& addr)
{
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool listens = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return listens;
}

} // namespace

TraceReceiver::~TraceReceiver()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }
}

bool TraceReceiver::bind(const std::string& path, std::string& error)
{
    sockaddr_un addr{};
    // Uses >= because sun_path must also hold the terminating zero that is copied below.
    if (path.size() >= sizeof addr.sun_path) {
        error = "Pfad zu lang: " + path;
        return false;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);

    struct stat st {};
    // lstat rather than stat, so a symbolic link at the path is judged itself and not followed.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = "Keine Socket-Datei, wird nicht ersetzt: " + path;
            return false;
        }
        if (someoneListens(addr)) {
            error = "Ein anderer Betrachter empfängt bereits auf " + path;
            return false;
        }
        ::unlink(path.c_str());
    }

    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = fileErrorText(errno);
        return false;
    }
    // Clears the group and other bits of the socket file that bind creates; the old mask comes
    // back right after.
    const mode_t old = ::umask(0077); // only this user may send lines to the viewer
    const int rc = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // errno is saved at once, before the umask restore and close() can run.
    const int bindError = errno;
    ::umask(old);
    if (rc != 0) {
        ::close(fd);
        error = path + ": " + fileErrorText(bindError);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

std::optional<TraceDatagram> TraceReceiver::receive(int timeoutMs)
{
    if (m_fd < 0)
        return std::nullopt;
    pollfd p{m_fd, POLLIN, 0};
    // A timeout (0) and an error such as an interruption (negative) both give nothing.
    if (::poll(&p, 1, timeoutMs) <= 0)
        return std::nullopt;
    // A datagram longer than this is cut to the buffer size by recv.
    char buffer[65536];
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (n < 0)
        return std::nullopt;
    return TraceDatagram::decode(std::string_view(buffer, static_cast<size_t>(n)));
}

} // namespace rh
