#pragma once
// What tells one state of a project file from another: device, inode, size, modification and
// change time to the nanosecond. A program that read a project and later saves it in place
// first checks that the file is still the one it read; when another program saved meanwhile
// (a new file renamed over it, or a write into it), at least one of these differs, and the save
// goes to a new name beside it instead of throwing the other program's work away.
#include <cstdint>
#include <ctime>
#include <string>

namespace rh {

struct ProjectFileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    // The stamp of the file `path` names now (a missing file: exists false).
    static ProjectFileStamp of(const std::string& path);
    bool operator==(const ProjectFileStamp&) const = default;
};

// Whether a save to the file that had `loaded` when it was read would replace something saved
// since: the file exists now and is another one. A file deleted meanwhile loses nothing.
bool changedSince(const std::string& path, const ProjectFileStamp& loaded);

// A name beside `path` that no file has, for a save that must not replace it:
// "NAME (Rillenhof-Konflikt 2026-12-13 21-04-05).rhof", then "… 21-04-05 2).rhof" and so on.
// `now` in local time.
std::string conflictSavePath(const std::string& path, std::time_t now);

// The question to the user when "Speichern" finds the project file changed since it was
// opened or last saved here.
std::string projectChangedQuestion(const std::string& path);

} // namespace rh
