/*
 * Reads every journal entry into a list and decides for each one whether a finished undo covers
 * it. It then picks the entry the next undo works on and builds the menu and list texts. Both
 * passes walk from the newest end, so an undo's own state is settled before its target is judged.
 */
#include "core/journal/JournalHistory.h"

#include "core/base/DateTime.h"

#include <map>
#include <set>

namespace rh {

std::vector<JournalItem> journalHistory()
{
    std::vector<JournalItem> items;
    for (uint64_t n : journalNumbers())
        if (auto entry = readJournalEntry(n))
            items.push_back({std::move(*entry), false});
    // Newest first, so that an undo's own state is known before its target's.
    std::map<uint64_t, bool> undone;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        bool isUndone = false;
        // Only newer entries can undo this one, and an undo that was itself undone no longer
        // counts. If 7 undoes 5 and 9 undoes 7, then 9 and 5 stay not undone and 7 is undone.
        for (auto later = items.rbegin(); later != it; ++later)
            if (later->entry.header.undoes == it->entry.number && later->entry.ended && !later->undone)
                isUndone = true;
        it->undone = isUndone;
    }
    return items;
}

std::optional<uint64_t> entryToUndo(const std::vector<JournalItem>& history)
{
    std::set<uint64_t> finishedTargets;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        const JournalEntry& e = it->entry;
        // An undo entry is never returned itself. An ended one marks its target as finished, and
        // an unended one whose target has no newer finished undo names the answer.
        if (e.header.undoes != 0) {
            if (e.ended)
                finishedTargets.insert(e.header.undoes);
            else if (!finishedTargets.contains(e.header.undoes))
                return e.header.undoes; // interrupted: the same undo again finishes it
            continue;
        }
        // The walk starts at the newest entry, so the first plain entry not undone is the newest
        // such one.
        if (!it->undone)
            return e.number;
    }
    return std::nullopt;
}

std::string undoMenuText(const std::vector<JournalItem>& history)
{
    const std::optional<uint64_t> next = entryToUndo(history);
    for (const JournalItem& item : history)
        if (next && item.entry.number == *next)
            return "Rückgängig: " + item.entry.header.kind;
    // The general text when nothing is left to undo or the chosen number is not in the list.
    return "Rückgängig: Dateiänderung";
}

std::string journalTimeText(const JournalEntry& entry)
{
    return DateTime::fromTimeT(static_cast<std::time_t>(entry.header.time)).format();
}

std::string journalStateText(const JournalItem& item)
{
    if (item.undone)
        return "rückgängig gemacht";
    if (!item.entry.ended)
        return "unterbrochen";
    return {};
}

} // namespace rh
