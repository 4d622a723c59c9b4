#pragma once
#include <string>

namespace rh {

// Not a system error number: the name exists but is no regular file (a FIFO, a device).
constexpr int kErrorNotRegularFile = -2;

// A German description of a system error number (errno) for messages about files.
std::string fileErrorText(int error);

} // namespace rh
