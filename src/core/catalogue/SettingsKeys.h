#pragma once
// Every section and key of the settings file in one place.
//
// Fixed keys are typed constants with their defaults (listed in SettingsKeys.inc):
//     settings().get(key::kBildReduktionQualitaet)       // 80 while the key is missing
//     settings().set(key::kReadAudiofilesVerzeichnis, folder);
// Sections with computed names or keys have their names and defaults below.
#include "core/catalogue/SettingKey.h"

#include <span>
#include <string>
#include <string_view>

namespace rh {

namespace key {
#define RH_INT_KEY(name, section, key, def) inline constexpr IntKey name{section, key, def};
#define RH_STR_KEY(name, section, key, def) inline constexpr StrKey name{section, key, def};
#include "core/catalogue/SettingsKeys.inc"
#undef RH_INT_KEY
#undef RH_STR_KEY

// Keys of section Rillenhof from settings layout 1, deleted at start-up (SettingsVersion.h).
inline constexpr std::string_view kObsoleteColOrder = "COL_ORDER";
inline constexpr std::string_view kObsoleteColVisible = "COL_VISIBLE";
} // namespace key

// One row of the table of fixed keys.
struct SettingInfo {
    std::string_view section;
    std::string_view key;
    bool isInt;
    int intDefault;              // for integer keys
    std::string_view textDefault; // for text keys
    // The default as the file would hold it.
    std::string defaultText() const { return isInt ? std::to_string(intDefault) : std::string(textDefault); }
};

// All fixed keys in the order of SettingsKeys.inc.
std::span<const SettingInfo> settingsTable();
// The row of a fixed key (names compared without regard to case); nullptr when unknown.
const SettingInfo* findSetting(std::string_view section, std::string_view key);

// Column settings: section "Column_%02d" for the column ids 0 to 28, three integer keys.
// The width and visibility defaults come from the column table (ColumnTable.h); the order
// defaults to the column id. Outside 0 … 28 the defaults are 0.
std::string columnSection(int column);
inline constexpr std::string_view kColWidth = "COL_WIDTH";
inline constexpr std::string_view kColVisible = "COL_VISIBLE";
inline constexpr std::string_view kColOrder = "COL_ORDER";
int columnWidthDefault(int column);
int columnVisibleDefault(int column);
int columnOrderDefault(int column);

// Choice lists of the form's drop-down fields: one entry per line, key = a GUID text,
// value = the entry (Profile::readSection / Profile::addChoiceEntry).
inline constexpr std::string_view kCbGenre = "CB_Genre";
inline constexpr std::string_view kCbBewertung = "CB_Bewertung";
inline constexpr std::string_view kCbTempo = "CB_Tempo";
inline constexpr std::string_view kCbUser1 = "CB_User1";
inline constexpr std::string_view kCbUser2 = "CB_User2";
inline constexpr std::string_view kCbUser3 = "CB_User3";

// Encoder options: key = option name, value = "%d|%s".
inline constexpr std::string_view kMp3EncoderOptionen = "MP3_Encoder_Optionen";
// Remembered file-name patterns of the renaming: key = a GUID text, value = the pattern.
inline constexpr std::string_view kTagDateiname = "Tag_Dateiname";

// The recent-file list: "File1" … "File15" in section "Recent File List".
inline constexpr std::string_view kRecentFileList = "Recent File List";
inline constexpr int kRecentFileCount = 15;
std::string recentFileKey(int number); // "File%d", number from 1

} // namespace rh
