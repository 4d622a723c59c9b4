#pragma once
// The viewer's end of the local trace socket (see TraceViewerLink for the path and
// TraceDatagram for the message layout).
#include "core/diag/TraceDatagram.h"

#include <optional>
#include <string>

namespace rh {

class TraceReceiver {
public:
    TraceReceiver() = default;
    ~TraceReceiver(); // closes the socket and removes its file
    TraceReceiver(const TraceReceiver&) = delete;
    TraceReceiver& operator=(const TraceReceiver&) = delete;

    // Binds the socket at path. A socket file left by a viewer that ended is replaced; a
    // running viewer or a file of another kind is left alone and reported in error.
    bool bind(const std::string& path, std::string& error);
    const std::string& path() const { return m_path; }

    // The next message, or nothing when none arrived within timeoutMs (-1 waits for ever)
    // or the wait was interrupted by a signal.
    std::optional<TraceDatagram> receive(int timeoutMs);

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace rh
