#pragma once
// What the search dialog keeps in the settings file (section Search): the file types, the
// "Vorbelegen" switches and the preselected result sort. Read when the dialog opens and
// written when it closes, by OK or by cancel. Also the user-field rows of the dialog
// (section User): which are shown, their labels and the widths of their lists.
#include "core/search/SearchCriteria.h"

#include <array>
#include <string>

namespace rh {

class Profile;

struct SearchDialogSettings {
    SearchFileTypes fileTypes;
    SearchPrefill prefill;
    int sortColumn = -1; // SortNr: -1 = none
    bool sortAscending = true;
    bool operator==(const SearchDialogSettings&) const = default;
};

SearchDialogSettings readSearchDialogSettings(const Profile& settings);
void writeSearchDialogSettings(Profile& settings, const SearchDialogSettings& values);

// The persisted part of criteria, and criteria with the persisted part replaced.
SearchDialogSettings searchDialogSettingsOf(const SearchCriteria& criteria);
void applySearchDialogSettings(const SearchDialogSettings& values, SearchCriteria& criteria);

// One user-field row of the dialog: shown only while the user field is switched on.
struct SearchUserField {
    bool shown = false;
    std::string label;    // TextUser1 … TextUser3
    int listWidth = 150;  // CBUser1 … CBUser3, pixels
    std::string section;  // the choice list: CB_User1 … CB_User3
};

std::array<SearchUserField, 3> readSearchUserFields(const Profile& settings);

} // namespace rh
