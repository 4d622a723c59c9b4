/*
 * Reads and writes the recent-file list kept under the keys File1 … File15.
 */
#include "core/catalogue/SettingsRecentFiles.h"

#include "core/catalogue/SettingsKeys.h"

namespace rh {

std::vector<std::string> readRecentFiles(const Profile& profile)
{
    std::vector<std::string> files;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        std::string f = profile.getString(kRecentFileList, recentFileKey(n), "");
        // Empty slots are skipped, so gaps close up: File1 "a", File2 "" and File3 "b" read as
        // {"a", "b"}.
        if (!f.empty())
            files.push_back(std::move(f));
    }
    return files;
}

bool writeRecentFiles(Profile& profile, const std::vector<std::string>& files)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& f : files) {
        if (f.empty())
            continue;
        if (static_cast<int>(entries.size()) == kRecentFileCount)
            break;
        // Keys are numbered by the entries kept, not by position in files, so skipped empties
        // leave no gaps.
        entries.emplace_back(recentFileKey(static_cast<int>(entries.size()) + 1), f);
    }
    return profile.replaceSection(kRecentFileList, entries);
}

} // namespace rh
