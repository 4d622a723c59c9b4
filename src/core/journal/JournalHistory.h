#pragma once
// The journal as a list of operations: which ones are undone, and which one "Rückgängig"
// takes next.
#include "core/journal/JournalStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rh {

struct JournalItem {
    JournalEntry entry;
    bool undone = false; // a finished undo, not itself undone, works on it
};

// Every readable entry, oldest first.
std::vector<JournalItem> journalHistory();

// The entry the next plain undo works on: the newest operation not yet undone, or the target
// of an undo that was interrupted (so a second undo finishes the job). Undo entries themselves
// are taken only when asked for by number (that is a redo).
std::optional<uint64_t> entryToUndo(const std::vector<JournalItem>& history);

// "Rückgängig: <operation>" for the menu: the operation the next plain undo works on.
std::string undoMenuText(const std::vector<JournalItem>& history);
// The time of an entry ("13.12.2026 23:12:57") and its state for the list.
std::string journalTimeText(const JournalEntry& entry);
std::string journalStateText(const JournalItem& item);

} // namespace rh
