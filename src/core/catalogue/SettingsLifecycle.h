#pragma once
// What the program does with its settings when it starts and when it ends.
#include "core/catalogue/Profile.h"

namespace rh {

// At start: switches the trace channel on when Debug/Debug is non-zero (without a remote
// computer), then applies the layout version rule (SettingsVersion.h). Returns the
// settings version read.
int startSettings(Profile& profile);

// At exit: stores the current layout version.
void finishSettings(Profile& profile);

} // namespace rh
