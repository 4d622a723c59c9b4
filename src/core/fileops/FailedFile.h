#pragma once
#include <string>
#include <vector>

namespace rh {

class ErrorListPort;

// A file a bulk operation could not handle, and why (German, for logs and the command line).
struct FailedFile {
    std::string path;
    std::string reason;
};

// The error list of a bulk operation with each file's reason; nothing when none failed.
void showFailedFiles(ErrorListPort& errors, const std::string& title, const std::vector<FailedFile>& failed);

} // namespace rh
