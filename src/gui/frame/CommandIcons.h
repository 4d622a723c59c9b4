#pragma once
// The icons of the main window's commands (toolbar and menus): the desktop's icon theme where
// it has a fitting icon, else our own.
#include <QIcon>

namespace rh {

// A null icon for commands without one.
QIcon commandIcon(int commandId);

} // namespace rh
