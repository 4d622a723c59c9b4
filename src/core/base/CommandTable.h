#pragma once
// Every menu, toolbar and accelerator command of the program: its number, its German menu
// text, its accelerator and its prompt ("prompt\ntooltip"). Where a command sits in the menu
// bar is the window's business (gui/frame/MenuLayout).
#include <span>
#include <string_view>

namespace rh {

// When a command can be chosen.
enum class Enable {
    Always,
    Rows,            // the list shows at least one row
    Selection,       // at least one row is selected
    SingleSelection, // exactly one row is selected
    Playing,         // a file is playing
    Other,           // a rule of the command's own
};

struct CommandInfo {
    int id;
    std::string_view text;   // menu text with "&" mnemonic and "\t" accelerator part
    std::string_view accel;  // key sequence in portable form ("Ctrl+G"), or empty
    std::string_view prompt; // "prompt\ntooltip", or empty
    Enable enable;
};

std::span<const CommandInfo> commandTable();
const CommandInfo* findCommand(int id);

} // namespace rh
