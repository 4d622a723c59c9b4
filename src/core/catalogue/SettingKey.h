#pragma once
// A key of the settings file with its type and the value used while the key is missing.
// The program's keys are listed once, in SettingsKeys.inc (see SettingsKeys.h).
#include <string_view>

namespace rh {

struct IntKey {
    std::string_view section;
    std::string_view key;
    int defaultValue;
};

struct StrKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

} // namespace rh
