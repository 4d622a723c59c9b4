#pragma once
// Where the journal of file changes lives: one file per entry (one operation) in
// $XDG_STATE_HOME/rillenhof/journal/ (default ~/.local/state/rillenhof/journal/), named by its
// number ("00000042.rhj"). Entries are only ever appended to; the oldest entries are dropped
// when the journal grows beyond its size limit.
#include "core/journal/JournalRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rh {

// The journal's folder (not created here).
std::string journalFolder();

struct JournalEntry {
    uint64_t number = 0;
    JournalHeader header;
    std::vector<JournalRecord> records; // as read: up to the first damaged frame
    bool ended = false;                 // the operation finished (its end record is there)
    uint64_t bytes = 0;                 // of the entry's file
    // Files the operation touched (or meant to touch): its intent records.
    size_t fileCount() const;
};

// The file of entry `number`.
std::string journalEntryPath(uint64_t number);

// The numbers of every entry, oldest first.
std::vector<uint64_t> journalNumbers();
// One entry read whole; nothing when it is missing or has no readable header.
std::optional<JournalEntry> readJournalEntry(uint64_t number);

// Drops the oldest entries (never `keep`) until the journal holds at most `limitBytes`.
void pruneJournal(uint64_t limitBytes, uint64_t keep);

} // namespace rh
