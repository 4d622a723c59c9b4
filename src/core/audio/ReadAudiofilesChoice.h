#pragma once
// What the dialog "Einlesen von Audiodateien" scans: the folder, the subfolder switch, the
// file types and "only new files", kept in section ReadAudiofiles of the settings.
#include "core/audio/AudioScan.h"

#include <optional>
#include <string>

namespace rh {

class Profile;

struct ReadAudiofilesChoice {
    std::string folder;
    bool recurse = true;
    FileTypeChoice types;
    bool onlyNew = false;

    static ReadAudiofilesChoice load(const Profile& settings);
    void save(Profile& settings) const;
};

// Why a folder cannot be scanned, as the message to show: string 349 for an empty folder,
// 347 with the folder for one that is not an existing folder. Nothing when it can be scanned.
std::optional<std::string> scanFolderRefusal(const std::string& folder);

} // namespace rh
