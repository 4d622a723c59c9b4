#pragma once
#include <string>

namespace rh {

// A failed file operation: the system error number and a German text for the user.
struct FileError {
    int code = 0;
    std::string text;
};

} // namespace rh
