/*
 * Makes a project's rows follow an undo. undoWithRows runs the real undo (not a trial run), then
 * followUndoInRows matches each row's resolved path against the summary's moved and restored
 * lists. Rows whose file moved get the new path, rows whose content came back are read again, and
 * the rows changed are counted.
 */
#include "core/journal/UndoRows.h"

#include "core/audio/AudioRecordReader.h"
#include "core/audio/ReaderPool.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsFile.h"

#include <map>
#include <set>

namespace rh {

int followUndoInRows(const std::vector<CListData*>& rows, const CProjektData& params, const UndoSummary& undo)
{
    // Entries with an empty end are skipped, and a later entry with the same from overwrites an
    // earlier one.
    std::map<std::string, std::string> pathBack;
    for (const PathChange& c : undo.moved)
        if (!c.from.empty() && !c.to.empty())
            pathBack[c.from] = c.to;
    const std::set<std::string> restored(undo.restored.begin(), undo.restored.end());
    // The same correction of MP3 texts as a scan.
    AudioRecordReader reader(sharedReaderPool(), settings().getInt("Allgemein", "SHELL", 1) != 0);
    int changed = 0;
    for (CListData* row : rows) {
        std::string path = resolveAudioPath(params, row->dateiname());
        bool touched = false;
        // A file may have been moved back and then had its content restored, or the reverse.
        for (int step = 0; step < 2; ++step) {
            if (const auto it = pathBack.find(path); it != pathBack.end()) {
                path = it->second;
                row->setDateiname(path);
                touched = true;
            }
        }
        if (restored.contains(path)) {
            if (const auto fresh = reader.read({std::string(row->dateiname()), path, fileFactsOf(path)})) {
                const std::string stored(row->dateiname());
                row->copyFrom(*fresh);
                // The read uses the restored path but keeps the row's stored name; a failed read
                // still counts the row as changed.
                row->setDateiname(stored);
            }
            touched = true;
        }
        if (touched) {
            row->touchListDate();
            ++changed;
        }
    }
    return changed;
}

UndoSummary undoWithRows(uint64_t number, const std::vector<CListData*>& rows, const CProjektData& params,
                         ProgressPort& progress, int& changedRows)
{
    UndoSummary summary = undoJournalEntry(number, false, progress);
    changedRows = followUndoInRows(rows, params, summary);
    return summary;
}

} // namespace rh
