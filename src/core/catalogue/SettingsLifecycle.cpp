/*
 * Runs the settings steps at start and exit; startSettings returns the version stored before
 * finishSettings writes the current one.
 */
#include "core/catalogue/SettingsLifecycle.h"

#include "core/catalogue/SettingsKeys.h"
#include "core/catalogue/SettingsVersion.h"
#include "core/diag/Debug.h"

namespace rh {

int startSettings(Profile& profile)
{
    if (const int debug = profile.get(key::kDebug))
        CDebug::configure(debug, "", "");
    return applySettingsVersion(profile);
}

void finishSettings(Profile& profile)
{
    storeSettingsVersion(profile);
}

} // namespace rh
