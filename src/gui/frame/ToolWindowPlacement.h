#pragma once
// A window's rectangle kept in the settings: taken at creation (moved back onto a screen
// when the stored place lies on none) and written when the window goes.
#include "core/app/WindowPlacement.h"

class QWidget;

namespace rh {

// Applies the stored rectangle; false (window untouched) when none is stored.
bool restoreWindowRect(QWidget* window, const RectKeys& keys);
void storeWindowRect(const QWidget* window, const RectKeys& keys);

} // namespace rh
