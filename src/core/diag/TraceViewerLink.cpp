#include "core/diag/TraceViewerLink.h"

#include "core/diag/TraceDatagram.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace rh {

std::string TraceViewerLink::socketPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/ztrdbg-meldungssystem";
    return "/tmp/ztrdbg-meldungssystem-" + std::to_string(::getuid());
}

TraceViewerLink::~TraceViewerLink()
{
    close();
}

void TraceViewerLink::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool TraceViewerLink::lookUp()
{
    close();
    const std::string path = socketPath();
    sockaddr_un addr{};
    if (path.size() >= sizeof addr.sun_path)
        return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    // The viewer window took each line synchronously; a viewer that stops reading must not
    // stop the program, so a full queue waits at most this long before the line is dropped.
    timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    m_fd = fd;
    return true;
}

void TraceViewerLink::send(long kind, std::string_view text)
{
    if (m_fd < 0)
        return;
    const std::string bytes = TraceDatagram{kind, std::string(text)}.encode();
    ssize_t sent;
    do
        sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EMSGSIZE)
        close(); // the viewer has gone
}

} // namespace rh
