/*
 * Reads the three user-field settings and lays out the switched-on rows left to right on one line.
 * The placement depends only on those settings and the measured label widths, and the extra form
 * height depends only on whether any row is on.
 */
#include "core/app/UserFieldRows.h"

#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <algorithm>

namespace rh {

std::array<UserFieldSetting, 3> userFieldSettings(const Profile& settings)
{
    // The three key arrays are indexed alike, so entry i of each belongs to user field i+1.
    const IntKey on[3] = {key::kUserUser1, key::kUserUser2, key::kUserUser3};
    const StrKey label[3] = {key::kUserTextUser1, key::kUserTextUser2, key::kUserTextUser3};
    const IntKey width[3] = {key::kUserCBUser1, key::kUserCBUser2, key::kUserCBUser3};
    std::array<UserFieldSetting, 3> rows;
    for (int i = 0; i < 3; ++i) {
        rows[i].on = settings.get(on[i]) != 0;
        rows[i].label = settings.get(label[i]);
        rows[i].listWidth = settings.get(width[i]);
    }
    return rows;
}

std::array<UserRowPlacement, 3> placeUserRows(const std::array<UserFieldSetting, 3>& rows,
                                              const std::array<int, 3>& labelTextWidths)
{
    std::array<UserRowPlacement, 3> out;
    // x is the running left edge. Only shown rows advance it, so a switched-off row leaves no gap
    // and keeps the default placement with shown false.
    int x = kUserRowsLeft;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].on)
            continue;
        UserRowPlacement& p = out[i];
        p.shown = true;
        p.labelX = x;
        // For example, a label text 40 wide at x 5 gives a label from 5 to 50 and the list at 55;
        // a list width of 150 then moves x to 235 for the next row.
        p.labelWidth = labelTextWidths[i] + kUserLabelPadding;
        p.listX = p.labelX + p.labelWidth + kUserListGap;
        // A negative stored width is taken as 0.
        p.listWidth = std::max(rows[i].listWidth, 0);
        x = p.listX + p.listWidth + kUserRowGap;
    }
    return out;
}

int userRowsExtraHeight(const std::array<UserFieldSetting, 3>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const UserFieldSetting& r) { return r.on; }) ? kUserRowsExtraHeight
                                                                                                  : 0;
}

} // namespace rh
