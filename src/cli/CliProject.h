#pragma once
// What the commands that read a project file share.
#include "core/catalogue/ProjectReader.h"

#include <optional>
#include <string>

namespace rhcli {

// Reads the project file at `path`; on failure prints the German reason on stderr and
// returns nothing.
std::optional<rh::ProjectReadResult> readProjectOrReport(const std::string& path);

} // namespace rhcli
