/*
 * Sends trace lines as UDP datagrams to another computer. open() splits off an optional port,
 * resolves the name with getaddrinfo and keeps the first socket that connects. send() writes the
 * line with a terminating zero, retrying on EINTR. Failures come back as an Error carrying the
 * system code and text. A failed name lookup instead carries the getaddrinfo code and a text
 * naming the host.
 */
#include "core/diag/TraceRemoteLink.h"

#include "core/catalogue/FileErrorText.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rh {
namespace {

TraceRemoteLink::Error systemError(int code)
{
    return {code, fileErrorText(code)};
}

// "computer", "computer:port" or "[v6-address]:port"; false for a port out of range.
bool splitHostPort(std::string_view computer, std::string& host, std::string& port)
{
    host = std::string(computer);
    port = std::to_string(TraceRemoteLink::kPort);
    const size_t colon = computer.rfind(':');
    if (colon == std::string_view::npos || colon + 1 == computer.size())
        return true;
    const std::string_view digits = computer.substr(colon + 1);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos)
        return true;
    std::string_view h = computer.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']')
        h = h.substr(1, h.size() - 2);
    else if (h.find(':') != std::string_view::npos)
        return true; // a bare IPv6 address without a port
    host = std::string(h);
    port = std::string(digits);
    // The length test runs first, so stoi never sees more than five digits and cannot overflow.
    // Example: "host:99999" returns false.
    return digits.size() <= 5 && std::stoi(port) <= 65535;
}

} // namespace

TraceRemoteLink::~TraceRemoteLink()
{
    close();
}

void TraceRemoteLink::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

TraceRemoteLink::Error TraceRemoteLink::open(std::string_view computer)
{
    // Closes any earlier socket first so reopening never leaks it.
    close();
    std::string host, port;
    if (!splitHostPort(computer, host, port))
        return systemError(EINVAL);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        // EAI_SYSTEM means the reason is in errno, not in the return code.
        if (rc == EAI_SYSTEM)
            return systemError(errno);
        return {rc, "Der Rechnername „" + host + "“ kann nicht aufgelöst werden"};
    }
    int lastError = 0;
    // The loop stops at the first socket that connects, because m_fd is then no longer negative.
    for (addrinfo* a = found; a && m_fd < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // Connected, so that a computer nobody listens on is reported at the next send.
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            lastError = errno;
            ::close(fd);
            continue;
        }
        m_fd = fd;
    }
    ::freeaddrinfo(found);
    return m_fd >= 0 ? Error{} : systemError(lastError);
}

TraceRemoteLink::Error TraceRemoteLink::send(std::string_view line)
{
    if (m_fd < 0)
        return systemError(EBADF);
    std::string bytes(line);
    // The server receives the line with its zero byte.
    bytes.push_back('\0');
    ssize_t sent;
    do
        sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return systemError(errno);
    return {};
}

} // namespace rh
