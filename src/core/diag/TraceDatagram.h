#pragma once
// One message on the local viewer socket, as the viewer window received it on Windows (a
// data word and a zero-terminated text): the call kind as a 32-bit integer in the machine's
// byte order, then the finished text with its terminating zero byte.
#include <optional>
#include <string>
#include <string_view>

namespace rh {

struct TraceDatagram {
    long kind = 0;
    std::string text;

    std::string encode() const;
    // Nothing for a datagram shorter than its kind; a missing zero byte is tolerated.
    static std::optional<TraceDatagram> decode(std::string_view bytes);
};

} // namespace rh
