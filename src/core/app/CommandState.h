#pragma once
// When a command of the main window can be chosen: the enable rule of the command table,
// applied to what the window currently holds.
#include "core/base/CommandTable.h"

namespace rh {

struct FrameState {
    int records = 0;           // records of the project, displayed or not
    int rows = 0;              // displayed rows
    int selected = 0;          // selected rows
    bool playing = false;      // the main window's engine plays
    bool clipboardHasData = false;
    bool selectedHasPicture = false; // the one selected row's file holds a picture
    bool editCanUndo = false;        // focused edit control
    bool editHasSelection = false;
    bool editCanPaste = false;       // focused widget is an edit and the clipboard holds text
};

// The rule of the command applied to the state; false for an unknown command.
bool commandEnabled(int commandId, const FrameState& state);

} // namespace rh
