/*
 * Reads and writes window rectangles as four integer keys per window, and moves a rectangle that
 * lies on no screen back onto one. The main window goes through the shared read and write with its
 * own key set.
 */
#include "core/app/WindowPlacement.h"

#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <algorithm>

namespace rh {
namespace {

bool intersects(const WindowRect& a, const WindowRect& b)
{
    // The comparisons are strict because right and bottom are exclusive, so rectangles that only
    // touch at an edge do not intersect.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

const RectKeys kMainWindowRectKeys {key::kRillenhofLeft, key::kRillenhofTop, key::kRillenhofRight, key::kRillenhofBottom};
const RectKeys kPictureWindowRectKeys {key::kBildfensterLeft, key::kBildfensterTop, key::kBildfensterRight,
                                       key::kBildfensterBottom};
const RectKeys kTagDumpWindowRectKeys {key::kShowAllTagsLeft, key::kShowAllTagsTop, key::kShowAllTagsRight,
                                       key::kShowAllTagsBottom};

std::optional<WindowRect> readWindowRect(const Profile& profile, const RectKeys& keys)
{
    const WindowRect r {profile.get(keys.left), profile.get(keys.top), profile.get(keys.right), profile.get(keys.bottom)};
    if (r.isEmpty())
        return std::nullopt;
    return r;
}

void writeWindowRect(Profile& profile, const RectKeys& keys, const WindowRect& rect)
{
    profile.set(keys.left, rect.left);
    profile.set(keys.top, rect.top);
    profile.set(keys.right, rect.right);
    profile.set(keys.bottom, rect.bottom);
}

std::optional<WindowRect> readMainWindowRect(const Profile& profile)
{
    return readWindowRect(profile, kMainWindowRectKeys);
}

void writeMainWindowRect(Profile& profile, const WindowRect& rect)
{
    writeWindowRect(profile, kMainWindowRectKeys, rect);
}

WindowRect keepOnScreens(const WindowRect& rect, std::span<const WindowRect> screens)
{
    // When no screens are known, the rectangle is kept as it is.
    if (screens.empty())
        return rect;
    // Overlapping any screen by even one pixel keeps the rectangle where it is.
    for (const WindowRect& s : screens) {
        if (intersects(rect, s))
            return rect;
    }
    // Otherwise the rectangle goes to the first screen's top-left corner, cut to that screen's
    // size; for example, 1200×900 on a 1024×768 screen at 0,0 becomes 0,0,1024,768.
    const WindowRect& s = screens.front();
    const int w = std::min(rect.width(), s.width());
    const int h = std::min(rect.height(), s.height());
    return {s.left, s.top, s.left + w, s.top + h};
}

} // namespace rh
