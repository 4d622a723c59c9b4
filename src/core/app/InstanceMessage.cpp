/*
 * Builds and checks the message a second start of the program sends to the running one, and
 * chooses the socket name both use. The decoder is meant to be fed the bytes received so far;
 * `complete` tells the reader whether more can still make a valid request.
 */
#include "core/app/InstanceMessage.h"

#include <charconv>

namespace rh {
namespace {

constexpr std::string_view kMagic = "RILLENHOF-OPEN 1\n";

} // namespace

std::string instanceSocketName(std::string_view runtimeDir, unsigned userId)
{
    // Only an absolute runtime folder is used. An empty or relative one falls back to the user-id
    // name, e.g. user 1000 gives "rillenhof-instance-1000".
    if (!runtimeDir.empty() && runtimeDir.front() == '/') {
        std::string name(runtimeDir);
        if (name.back() != '/')
            name += '/';
        return name + "rillenhof-instance";
    }
    return "rillenhof-instance-" + std::to_string(userId);
}

std::string encodeOpenRequest(std::string_view path)
{
    std::string out(kMagic);
    out += std::to_string(path.size());
    out += '\n';
    out += path;
    return out;
}

DecodedRequest decodeOpenRequest(std::string_view bytes)
{
    DecodedRequest r;
    const std::string_view magicPart = bytes.substr(0, kMagic.size());
    // Comparing only the bytes received lets a partial header such as "RILL" wait for more, while
    // "HELLO" is rejected at once.
    if (magicPart != kMagic.substr(0, magicPart.size())) {
        r.complete = true; // not ours: waiting longer cannot help
        return r;
    }
    if (bytes.size() < kMagic.size())
        return r;
    const std::string_view rest = bytes.substr(kMagic.size());
    const size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) {
        // Past 20 bytes without a newline the text cannot be a length, so the request is given up.
        r.complete = rest.size() > 20; // a length has at most 20 digits
        return r;
    }
    size_t length = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + nl, length);
    // Rejects an empty length, non-digit characters and lengths over the limit, all as finished
    // requests without a path.
    if (ec != std::errc() || end != rest.data() + nl || nl == 0 || length > kMaxInstancePathBytes) {
        r.complete = true;
        return r;
    }
    const std::string_view payload = rest.substr(nl + 1);
    // The header is valid but the path has not fully arrived; the caller keeps reading.
    if (payload.size() < length)
        return r;
    r.complete = true;
    // Extra bytes after the path, or a NUL byte inside it, end the request without a path.
    // "RILLENHOF-OPEN 1\n4\n/a/b" gives "/a/b".
    if (payload.size() == length && payload.find('\0') == std::string_view::npos)
        r.path = std::string(payload);
    return r;
}

} // namespace rh
