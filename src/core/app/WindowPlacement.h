#pragma once
// The main window's rectangle in the settings (Rillenhof/LEFT, TOP, RIGHT, BOTTOM; right
// and bottom exclusive), written when the window goes and taken again at the next start.
#include "core/catalogue/SettingKey.h"

#include <optional>
#include <span>

namespace rh {

class Profile;

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const WindowRect&) const = default;
};

// The four keys of a window's rectangle (the main window, the picture window, the tag dump).
struct RectKeys {
    IntKey left, top, right, bottom;
};
extern const RectKeys kMainWindowRectKeys;
extern const RectKeys kPictureWindowRectKeys;
extern const RectKeys kTagDumpWindowRectKeys;

std::optional<WindowRect> readWindowRect(const Profile& profile, const RectKeys& keys);
void writeWindowRect(Profile& profile, const RectKeys& keys, const WindowRect& rect);

// The stored rectangle; nothing when it is empty (never stored, or stored empty).
std::optional<WindowRect> readMainWindowRect(const Profile& profile);
void writeMainWindowRect(Profile& profile, const WindowRect& rect);

// A rectangle that lies on none of the screens (a screen was removed since) is moved onto
// the first screen, shrunk to fit it; one that shows on a screen stays where it is.
WindowRect keepOnScreens(const WindowRect& rect, std::span<const WindowRect> screens);

} // namespace rh
