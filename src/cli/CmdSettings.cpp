// rillenhof-cli settings get SECTION KEY | set SECTION KEY VALUE | path: reads and writes the
// settings file of the program.
#include "cli/Command.h"

#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Usage text printed by runSettings for any argument shape it does not recognise.
constexpr const char* kUsage = "Aufruf: rillenhof-cli settings get ABSCHNITT SCHLÜSSEL | "
                               "set ABSCHNITT SCHLÜSSEL WERT | path";

// True only when strtol consumes the whole text and the value fits in int32. "12abc" stops at 'a'
// and fails; "2147483648" is out of range and fails. The empty check is needed because strtol on
// "" leaves end on the terminating '\0' and would pass. errno is cleared first because strtol sets
// it only on overflow, so an old value would reject good input.
bool isInteger(const std::string& text)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
}

// The stored value, else the default of a known key.
int get(const std::string& section, const std::string& key)
{
    // A stored value wins over the default, even for a key the known-settings table does not list.
    if (const auto stored = rh::settings().find(section, key)) {
        std::printf("%s\n", stored->c_str());
        return 0;
    }
    if (const auto* known = rh::findSetting(section, key)) {
        std::printf("%s\n", known->defaultText().c_str());
        return 0;
    }
    return rhcli::fail("[" + section + "] " + key + " ist nicht gesetzt und hat keinen Vorgabewert");
}

int set(const std::string& section, const std::string& key, const std::string& value)
{
    // Only known integer keys are checked. Unknown keys and text keys are written as given.
    const auto* known = rh::findSetting(section, key);
    if (known && known->isInt && !isInteger(value))
        return rhcli::fail("[" + section + "] " + key + " erwartet eine ganze Zahl: \"" + value + "\"");
    // The path is checked before writing so the message can name the real cause. Any other write
    // failure is reported with the path.
    const std::string& path = rh::settings().filePath();
    if (path.empty())
        return rhcli::fail("Kein Ordner für die Einstellungsdatei (weder XDG_CONFIG_HOME noch HOME gesetzt)");
    if (!rh::settings().writeString(section, key, value))
        return rhcli::fail("Die Einstellungsdatei kann nicht geschrieben werden: " + path);
    return 0;
}

int runSettings(const rhcli::Args& args)
{
    // The subcommand is picked by its word and the exact argument count. "get" with two words, for
    // example, falls through to the usage text.
    if (args.size() == 1 && args[0] == "path") {
        const std::string& path = rh::settings().filePath();
        if (path.empty())
            return rhcli::fail("Kein Ordner für die Einstellungsdatei (weder XDG_CONFIG_HOME noch HOME gesetzt)");
        std::printf("%s\n", path.c_str());
        return 0;
    }
    if (args.size() == 3 && args[0] == "get")
        return get(args[1], args[2]);
    if (args.size() == 4 && args[0] == "set")
        return set(args[1], args[2], args[3]);
    return rhcli::fail(kUsage);
}

const rhcli::Registration reg {"settings", "settings get|set|path ...",
                               "Einstellungsdatei lesen und schreiben", &runSettings};

} // namespace
