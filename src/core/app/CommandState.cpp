#include "core/app/CommandState.h"

namespace rh {
namespace {

// Commands whose rule is their own (Enable::Other in the command table).
bool ownRule(int id, const FrameState& s)
{
    switch (id) {
    case 32822: return s.rows >= 2;                       // remove duplicates
    case 32797: return s.records > 0 && s.rows < s.records; // show all rows
    case 32778: return s.records > 0;                     // search
    case 32826: return s.clipboardHasData;                // empty the clipboard
    case 32782: return s.selected == 1 && s.selectedHasPicture;
    case 57634:                                           // copy
    case 57635: return s.editHasSelection;                // cut
    case 57637: return s.editCanPaste;
    case 57643: return s.editCanUndo;
    default: return false;
    }
}

} // namespace

bool commandEnabled(int commandId, const FrameState& s)
{
    const CommandInfo* c = findCommand(commandId);
    if (!c)
        return false;
    switch (c->enable) {
    case Enable::Always: return true;
    case Enable::Rows: return s.rows > 0;
    case Enable::Selection: return s.selected > 0;
    case Enable::SingleSelection: return s.selected == 1;
    case Enable::Playing: return s.playing;
    case Enable::Other: return ownRule(commandId, s);
    }
    return false;
}

} // namespace rh
