#pragma once
// The plain M3U playlist: for each row the file's real path (directory substitution applied,
// made native), one per line, each line ended by CR LF; no header, no comments. The file is
// replaced only when the whole list was written. A path holding a carriage return or line
// feed cannot be one line of the playlist: it is left out and reported.
#include <span>
#include <string>
#include <vector>

class CListData;
class CProjektData;

namespace rh {

class ProgressPort;

// The title over the paths left out, and the reason given for each.
inline constexpr const char* kPlaylistSkippedTitle =
    "Die folgenden Pfade enthalten einen Zeilenumbruch und wurden nicht in die M3U - Liste geschrieben";
inline constexpr const char* kPlaylistSkippedReason = "Zeilenumbruch im Pfad";

struct PlaylistOutcome {
    bool ok = false;
    bool cancelled = false;
    int lines = 0;
    std::vector<std::string> skipped; // the paths left out (as resolved)
    std::string error;                // German, when neither ok nor cancelled
};

PlaylistOutcome writeM3uPlaylist(const std::string& path, std::span<const CListData* const> rows,
                                 const CProjektData& params, ProgressPort& progress);

} // namespace rh
