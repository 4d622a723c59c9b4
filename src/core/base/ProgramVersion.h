#pragma once
#include <string>

namespace rh {

// The program version as "%d,%d,%d,%d" (major, minor, release, build).
std::string programVersionText();
// The same as "major.minor.release.build" for --version output.
std::string programVersionDotted();

} // namespace rh
