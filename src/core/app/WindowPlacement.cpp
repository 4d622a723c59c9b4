#include "core/app/WindowPlacement.h"

#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <algorithm>

namespace rh {
namespace {

bool intersects(const WindowRect& a, const WindowRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

std::optional<WindowRect> readMainWindowRect(const Profile& profile)
{
    const WindowRect r {profile.get(key::kRillenhofLeft), profile.get(key::kRillenhofTop),
                        profile.get(key::kRillenhofRight), profile.get(key::kRillenhofBottom)};
    if (r.isEmpty())
        return std::nullopt;
    return r;
}

void writeMainWindowRect(Profile& profile, const WindowRect& rect)
{
    profile.set(key::kRillenhofLeft, rect.left);
    profile.set(key::kRillenhofTop, rect.top);
    profile.set(key::kRillenhofRight, rect.right);
    profile.set(key::kRillenhofBottom, rect.bottom);
}

WindowRect keepOnScreens(const WindowRect& rect, std::span<const WindowRect> screens)
{
    if (screens.empty())
        return rect;
    for (const WindowRect& s : screens) {
        if (intersects(rect, s))
            return rect;
    }
    const WindowRect& s = screens.front();
    const int w = std::min(rect.width(), s.width());
    const int h = std::min(rect.height(), s.height());
    return {s.left, s.top, s.left + w, s.top + h};
}

} // namespace rh
