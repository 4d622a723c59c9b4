#pragma once
// Delivery to the trace viewer on this computer: datagrams (TraceDatagram) on a Unix socket
// at a fixed path that the viewer (rillenhof-traceview) binds:
//
//     $XDG_RUNTIME_DIR/ztrdbg-meldungssystem
//     /tmp/ztrdbg-meldungssystem-<uid>          when XDG_RUNTIME_DIR is not set
//
// The name follows the viewer window's title "ZTRDBG - Meldungssystem". /tmp is shared by all
// users, hence the user id there, and a socket is only used when it belongs to this user.
#include <string>
#include <string_view>

namespace rh {

class TraceViewerLink {
public:
    static std::string socketPath();

    TraceViewerLink() = default;
    ~TraceViewerLink();
    TraceViewerLink(const TraceViewerLink&) = delete;
    TraceViewerLink& operator=(const TraceViewerLink&) = delete;

    // Looks for a viewer at socketPath(); true when one is there.
    bool lookUp();
    bool found() const { return m_fd >= 0; }
    // Sends one message; a viewer that went away is forgotten until the next lookUp.
    void send(long kind, std::string_view text);
    void close();

private:
    int m_fd = -1;
};

} // namespace rh
