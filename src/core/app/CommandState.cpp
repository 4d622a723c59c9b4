/*
 * Decides whether a main-window command is enabled. The command's table entry chooses a generic
 * rule on the window's counts and flags, and commands marked Other fall through to their own rule.
 */
#include "core/app/CommandState.h"

#include "core/base/CommandIds.h"

namespace rh {
namespace {

// Commands whose rule is their own (Enable::Other in the command table).
bool ownRule(int id, const FrameState& s)
{
    switch (id) {
    case cmd::RemoveDuplicates: return s.rows >= 2;
    // Enabled only while some records of the project are not displayed, e.g. 10 records with 4
    // rows shown.
    case cmd::ShowAllRows: return s.records > 0 && s.rows < s.records;
    case cmd::Search: return s.records > 0;
    case cmd::EmptyClipboard: return s.clipboardHasData;
    // Needs exactly one selected row, and that row's file must hold a picture.
    case cmd::SavePicture: return s.selected == 1 && s.selectedHasPicture;
    case cmd::EditCopy:
    case cmd::EditCut: return s.editHasSelection;
    case cmd::EditPaste: return s.editCanPaste;
    case cmd::EditUndo: return s.editCanUndo;
    default: return false;
    }
}

} // namespace

bool commandEnabled(int commandId, const FrameState& s)
{
    const CommandInfo* c = findCommand(commandId);
    // Ids missing from the command table are never enabled.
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
    // Reached only for an `enable` value that none of the cases names.
    return false;
}

} // namespace rh
