#pragma once
#include <string>

namespace rh {

// A file a bulk operation could not handle, and why (German, for logs and the command line).
struct FailedFile {
    std::string path;
    std::string reason;
};

} // namespace rh
