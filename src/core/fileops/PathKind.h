#pragma once
#include <string>

namespace rh {

// What a native path names: 1 an existing file, -1 an existing directory (the root "/"
// included), 0 nothing (or nothing we may look at).
enum PathKind : int { PATH_NOTHING = 0, PATH_FILE = 1, PATH_DIRECTORY = -1 };

PathKind pathKind(const std::string& nativePath);

} // namespace rh
