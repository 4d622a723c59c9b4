#include "core/sync/SyncSummary.h"

namespace rh {

std::string syncCountsText(const SyncSummary& s)
{
    return std::to_string(s.added) + " neu, " + std::to_string(s.changed) + " geändert, " + std::to_string(s.moved)
        + " verschoben, " + std::to_string(s.missing) + " fehlend, " + std::to_string(s.unchanged) + " unverändert";
}

std::string syncLineText(const SyncListLine& line)
{
    switch (line.kind) {
    case SyncListLine::Kind::Changed: return "geändert: " + line.path;
    case SyncListLine::Kind::Moved: return "verschoben: " + line.oldPath + " -> " + line.path;
    case SyncListLine::Kind::Missing: return "fehlend: " + line.path;
    }
    return line.path;
}

} // namespace rh
