/*
 * Turns a SyncSummary into the German texts shown to the user: a one-line count, the result box,
 * which reflects a trial run, a stop during the walk or a stop during reading, and one line per
 * changed, moved or missing row.
 */
#include "core/sync/SyncSummary.h"

namespace rh {

std::string syncCountsText(const SyncSummary& s)
{
    return std::to_string(s.added) + " neu, " + std::to_string(s.changed) + " geändert, " + std::to_string(s.moved)
        + " verschoben, " + std::to_string(s.missing) + " fehlend, " + std::to_string(s.unchanged) + " unverändert";
}

std::string syncResultText(const SyncSummary& s, bool trialRun)
{
    // A stop during the walk replaces the whole text, and the counts are left out.
    if (s.walkStopped)
        return "Der Abgleich wurde abgebrochen; das Projekt ist unverändert.";
    std::string text = trialRun ? "Probelauf: so würde das Projekt abgeglichen (nichts wurde geändert).\n\n"
                                : "Das Projekt wurde abgeglichen.\n\n";
    text += "neu: " + std::to_string(s.added) + "\ngeändert: " + std::to_string(s.changed) + "\nverschoben: "
        + std::to_string(s.moved) + "\nfehlend: " + std::to_string(s.missing) + "\nunverändert: "
        + std::to_string(s.unchanged);
    // The removal count appears only when rows were actually removed.
    if (s.removed > 0)
        text += "\nentfernt (ohne Datei): " + std::to_string(s.removed);
    if (s.stopped)
        text += "\n\nAbgebrochen: die übrigen Dateien wurden nicht gelesen.";
    return text;
}

std::string syncLineText(const SyncListLine& line)
{
    switch (line.kind) {
    case SyncListLine::Kind::Changed: return "geändert: " + line.path;
    case SyncListLine::Kind::Moved: return "verschoben: " + line.oldPath + " -> " + line.path;
    case SyncListLine::Kind::Missing: return "fehlend: " + line.path;
    }
    // This is reached only for a Kind value outside the three listed.
    return line.path;
}

} // namespace rh
