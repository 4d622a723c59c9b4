/*
 * Builds the table of fixed keys from SettingsKeys.inc and derives the names and defaults of
 * computed keys.
 */
#include "core/catalogue/SettingsKeys.h"

#include "core/base/Text.h"
#include "core/catalogue/ColumnTable.h"

#include <cstdio>

namespace rh {
namespace {

// Integer rows get an empty text default, and text rows an integer default of 0.
constexpr SettingInfo kTable[] = {
#define RH_INT_KEY(name, section, key, def) {section, key, true, def, ""},
#define RH_STR_KEY(name, section, key, def) {section, key, false, 0, def},
#include "core/catalogue/SettingsKeys.inc"
#undef RH_INT_KEY
#undef RH_STR_KEY
};

} // namespace

std::span<const SettingInfo> settingsTable()
{
    return kTable;
}

const SettingInfo* findSetting(std::string_view section, std::string_view key)
{
    const std::string s = toUpperCodePage(section);
    const std::string k = toUpperCodePage(key);
    // A linear search that upper-cases every row; the first match wins.
    for (const auto& row : kTable)
        if (toUpperCodePage(row.section) == s && toUpperCodePage(row.key) == k)
            return &row;
    return nullptr;
}

std::string columnSection(int column)
{
    char name[32];
    // Example: column 5 gives "Column_05".
    std::snprintf(name, sizeof name, "Column_%02d", column);
    return name;
}

int columnWidthDefault(int column)
{
    const ColumnInfo* info = columnInfo(column);
    return info ? info->width : 0;
}

int columnVisibleDefault(int column)
{
    const ColumnInfo* info = columnInfo(column);
    return info && info->visible ? 1 : 0;
}

int columnOrderDefault(int column)
{
    // The column id when it has a table entry, otherwise 0.
    return columnInfo(column) ? column : 0;
}

std::string recentFileKey(int number)
{
    // Example: 3 gives "File3".
    return "File" + std::to_string(number);
}

} // namespace rh
