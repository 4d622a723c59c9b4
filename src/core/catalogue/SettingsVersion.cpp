/*
 * Applies and stores the layout version of the settings.
 */
#include "core/catalogue/SettingsVersion.h"

#include "core/catalogue/SettingsKeys.h"

namespace rh {

int applySettingsVersion(Profile& profile)
{
    const int stored = profile.get(key::kRillenhofVersion);
    // Files from before layout 2 lose the column keys of the old layout; the version read is
    // returned either way.
    if (stored < kSettingsLayoutVersion) {
        profile.deleteKey(key::kRillenhofVersion.section, key::kObsoleteColOrder);
        profile.deleteKey(key::kRillenhofVersion.section, key::kObsoleteColVisible);
    }
    return stored;
}

bool storeSettingsVersion(Profile& profile)
{
    return profile.set(key::kRillenhofVersion, kSettingsLayoutVersion);
}

} // namespace rh
