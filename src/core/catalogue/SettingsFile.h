#pragma once
// The program's settings file: $XDG_CONFIG_HOME/Rillenhof/Rillenhof.ini, by default
// ~/.config/Rillenhof/Rillenhof.ini. The folder and the file are made on the first write.
#include "core/catalogue/Profile.h"

#include <string>

namespace rh {

// The path of the settings file; empty when no folder can be determined (neither an
// absolute XDG_CONFIG_HOME nor a HOME), in which case the program runs on with the
// defaults and whatever is written, in memory.
std::string defaultSettingsPath();

// The process-wide settings, opened on the default path at first use.
Profile& settings();

// Puts the settings on another file (tests; an empty path keeps them in memory only).
// Not for use while other threads read the settings.
void useSettingsFile(std::string path);

} // namespace rh
