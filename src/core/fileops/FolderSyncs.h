#pragma once
// Makes renames durable: a rename is on the disk only once its folder is synced. A run that
// renames or moves many files collects the folders it changed and syncs each once, before
// the project that names the new paths is saved (else after a power cut the project could
// name files by names the disk never got).
#include <functional>
#include <set>
#include <string>

namespace rh {

// Syncs the folder that holds `path`; a failure harms nothing that is not already on the disk.
void syncFolderOf(const std::string& path);

// Called with each folder synced (tests watch the syncs through it); empty by default.
std::function<void(const std::string& folder)>& folderSyncObserver();

class FolderSyncs {
public:
    FolderSyncs() = default;
    ~FolderSyncs() { syncAll(); }
    FolderSyncs(const FolderSyncs&) = delete;
    FolderSyncs& operator=(const FolderSyncs&) = delete;

    // A file was renamed or moved from `from` to `to`: both folders changed.
    void renamed(const std::string& from, const std::string& to);
    // Syncs every folder collected so far, each once.
    void syncAll();

private:
    std::set<std::string> m_folders;
};

} // namespace rh
