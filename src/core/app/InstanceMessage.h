#pragma once
// What a second start of the program sends to the running one over the per-user local
// socket: "open this project file" (or, with an empty path, "come to the front").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rh {

// The socket: inside the user's runtime folder when there is one (only the user can enter
// it), else a name with the user id, which the local-socket layer puts in the temporary folder.
std::string instanceSocketName(std::string_view runtimeDir, unsigned userId);

// "RILLENHOF-OPEN 1\n", the path's length in decimal, "\n", the path's bytes.
std::string encodeOpenRequest(std::string_view path);

// The path of a complete request; nothing for an incomplete or malformed one. `complete`
// tells a caller reading from a stream whether to wait for more bytes.
struct DecodedRequest {
    bool complete = false;
    std::optional<std::string> path; // set when complete and well-formed
};
DecodedRequest decodeOpenRequest(std::string_view bytes);

inline constexpr size_t kMaxInstancePathBytes = 64 * 1024;

} // namespace rh
