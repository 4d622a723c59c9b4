#pragma once
// Delivery to a trace server on another computer: one UDP datagram per line, the line with
// its terminating zero byte, to port kPort of the named computer (or to "computer:port").
#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

class TraceRemoteLink {
public:
    static constexpr uint16_t kPort = 47474;

    // A failure: the system's error text, or only its number when there is no text.
    struct Error {
        long code = 0;
        std::string text;
        explicit operator bool() const { return code != 0 || !text.empty(); }
    };

    TraceRemoteLink() = default;
    ~TraceRemoteLink();
    TraceRemoteLink(const TraceRemoteLink&) = delete;
    TraceRemoteLink& operator=(const TraceRemoteLink&) = delete;

    Error open(std::string_view computer);
    bool isOpen() const { return m_fd >= 0; }
    Error send(std::string_view line);
    void close();

private:
    int m_fd = -1;
};

} // namespace rh
