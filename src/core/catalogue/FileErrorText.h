#pragma once
#include <string>

namespace rh {

// A German description of a system error number (errno) for messages about files.
std::string fileErrorText(int error);

} // namespace rh
