#pragma once
#include <span>

namespace rh {

// One line of the main menu bar's layout: a main menu, a submenu, a command or a separator.
struct MenuItem {
    enum Kind { Menu, SubMenu, EndSubMenu, Command, Separator, RecentFiles };
    Kind kind;
    int id = 0;                  // command id for Command
    const char* title = nullptr; // German title for Menu and SubMenu
};

// The main menu bar from left to right, each menu's items from top to bottom.
std::span<const MenuItem> mainMenuLayout();

} // namespace rh
