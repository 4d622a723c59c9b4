/*
 * Moves window rectangles between widgets and the settings, converting Qt's left/top/width/height
 * into the left/top/right/bottom form of WindowRect.
 */
#include "gui/frame/ToolWindowPlacement.h"

#include "core/catalogue/SettingsFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace rh {

bool restoreWindowRect(QWidget* window, const RectKeys& keys)
{
    const auto stored = readWindowRect(settings(), keys);
    if (!stored)
        return false;
    std::vector<WindowRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->availableGeometry();
        // Right and bottom are exclusive: a 1920×1040 screen at the origin becomes {0, 0, 1920,
        // 1040}.
        screens.push_back({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    const WindowRect r = keepOnScreens(*stored, screens);
    window->setGeometry(r.left, r.top, r.width(), r.height());
    return true;
}

void storeWindowRect(const QWidget* window, const RectKeys& keys)
{
    QRect g = window->normalGeometry();
    // normalGeometry is the unmaximized rectangle; when it is empty the current geometry is stored
    // instead.
    if (g.isEmpty())
        g = window->geometry();
    writeWindowRect(settings(), keys, {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
}

} // namespace rh
