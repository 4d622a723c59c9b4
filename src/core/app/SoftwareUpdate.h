#pragma once
// "Software - Update" on Linux: the program comes from the system's package manager, which
// also brings its updates. Nothing is downloaded or started by the program itself.
#include <string>

namespace rh {

// The title of the information box.
std::string softwareUpdateTitle();
// Its text, naming the installed version.
std::string softwareUpdateText();

} // namespace rh
