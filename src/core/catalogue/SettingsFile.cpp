/*
 * Locates the settings file and keeps one lazily opened process-wide Profile, which
 * useSettingsFile replaces.
 */
#include "core/catalogue/SettingsFile.h"

#include <cstdlib>
#include <memory>

namespace rh {
namespace {

std::unique_ptr<Profile>& current()
{
    static std::unique_ptr<Profile> profile;
    return profile;
}

std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::string defaultSettingsPath()
{
    // A relative XDG_CONFIG_HOME is invalid by the base-directory rules and is ignored.
    std::string base = environment("XDG_CONFIG_HOME");
    // Example: with XDG_CONFIG_HOME unset and HOME "/home/u" the result is
    // "/home/u/.config/Rillenhof/Rillenhof.ini".
    if (base.empty() || base.front() != '/') {
        const std::string home = environment("HOME");
        if (home.empty() || home.front() != '/')
            return {};
        base = home + "/.config";
    }
    return base + "/Rillenhof/Rillenhof.ini";
}

Profile& settings()
{
    auto& p = current();
    if (!p)
        p = std::make_unique<Profile>(defaultSettingsPath());
    return *p;
}

void useSettingsFile(std::string path)
{
    // The old profile is destroyed, so references returned by earlier settings() calls must not be
    // used afterwards.
    current() = std::make_unique<Profile>(std::move(path));
}

} // namespace rh
