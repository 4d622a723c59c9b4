#pragma once
// The layout version of the settings file (section Rillenhof, key Version).
#include "core/catalogue/Profile.h"

namespace rh {

inline constexpr int kSettingsLayoutVersion = 2;

// Start-up: reads the stored version; below 2 the keys COL_ORDER and COL_VISIBLE of
// section Rillenhof (column settings of layout 1) are deleted. Returns the version read.
int applySettingsVersion(Profile& profile);

// Exit: stores the current layout version.
bool storeSettingsVersion(Profile& profile);

} // namespace rh
