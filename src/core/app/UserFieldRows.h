#pragma once
// The user-field rows of the record form: up to three label-and-list pairs side by side on
// one line, each switched on or off, labelled and sized by the settings of section User.
#include <array>
#include <string>

namespace rh {

class Profile;

struct UserFieldSetting {
    bool on = false;
    std::string label; // TextUser1 … 3
    int listWidth = 150; // CBUser1 … 3
};

std::array<UserFieldSetting, 3> userFieldSettings(const Profile& settings);

// Where one row goes, in pixels from the left edge of the form. The list's top lies
// kUserListRaise pixels above the label's top.
struct UserRowPlacement {
    bool shown = false;
    int labelX = 0;
    int labelWidth = 0;
    int listX = 0;
    int listWidth = 0;
};

inline constexpr int kUserRowsLeft = 5;     // the first row starts here
inline constexpr int kUserLabelPadding = 5; // added to the label's text width
inline constexpr int kUserListGap = 5;      // between label and list
inline constexpr int kUserRowGap = 30;      // between a list and the next row's label
inline constexpr int kUserListRaise = 4;
inline constexpr int kUserRowsExtraHeight = 32; // the form's splitter row grows by this

// Switched-off rows are hidden and take no space. `labelTextWidths` are the widths of the
// label texts in the form's font.
std::array<UserRowPlacement, 3> placeUserRows(const std::array<UserFieldSetting, 3>& rows,
                                              const std::array<int, 3>& labelTextWidths);

// kUserRowsExtraHeight when at least one row is shown, else 0.
int userRowsExtraHeight(const std::array<UserFieldSetting, 3>& rows);

} // namespace rh
