/*
 * Carries the choice of the audio file scan between the settings profile and a
 * ReadAudiofilesChoice, one settings key per field. Switches are stored as 1 or 0, and any nonzero
 * value reads back as on. scanFolderRefusal checks a folder before a scan and returns the message
 * to show.
 */
#include "core/audio/ReadAudiofilesChoice.h"

#include "core/base/StringTable.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <filesystem>
#include <system_error>

namespace rh {

ReadAudiofilesChoice ReadAudiofilesChoice::load(const Profile& s)
{
    ReadAudiofilesChoice c;
    c.folder = s.get(key::kReadAudiofilesVerzeichnis);
    // Any nonzero stored value, such as 2, counts as on.
    c.recurse = s.get(key::kReadAudiofilesSubVerz) != 0;
    c.types.wav = s.get(key::kReadAudiofilesWav) != 0;
    c.types.mp3 = s.get(key::kReadAudiofilesMp3) != 0;
    c.types.midi = s.get(key::kReadAudiofilesMidi) != 0;
    c.types.wma = s.get(key::kReadAudiofilesWma) != 0;
    c.types.m4a = s.get(key::kReadAudiofilesM4a) != 0;
    c.types.flac = s.get(key::kReadAudiofilesFlac) != 0;
    c.types.ogg = s.get(key::kReadAudiofilesOgg) != 0;
    c.types.opus = s.get(key::kReadAudiofilesOpus) != 0;
    c.types.aiff = s.get(key::kReadAudiofilesAiff) != 0;
    c.onlyNew = s.get(key::kReadAudiofilesOnlyNew) != 0;
    return c;
}

void ReadAudiofilesChoice::save(Profile& s) const
{
    s.set(key::kReadAudiofilesVerzeichnis, folder);
    s.set(key::kReadAudiofilesSubVerz, recurse ? 1 : 0);
    s.set(key::kReadAudiofilesWav, types.wav ? 1 : 0);
    s.set(key::kReadAudiofilesMp3, types.mp3 ? 1 : 0);
    s.set(key::kReadAudiofilesMidi, types.midi ? 1 : 0);
    s.set(key::kReadAudiofilesWma, types.wma ? 1 : 0);
    s.set(key::kReadAudiofilesM4a, types.m4a ? 1 : 0);
    s.set(key::kReadAudiofilesFlac, types.flac ? 1 : 0);
    s.set(key::kReadAudiofilesOgg, types.ogg ? 1 : 0);
    s.set(key::kReadAudiofilesOpus, types.opus ? 1 : 0);
    s.set(key::kReadAudiofilesAiff, types.aiff ? 1 : 0);
    s.set(key::kReadAudiofilesOnlyNew, onlyNew ? 1 : 0);
}

std::optional<std::string> scanFolderRefusal(const std::string& folder)
{
    // The empty folder is tested first, so it gets string 349 rather than 347 with an empty name.
    if (folder.empty())
        return std::string(loadString(349));
    // With an error code a missing or unreadable folder yields message 347 instead of throwing; an
    // existing plain file gets 347 too.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return tr(347, folder);
    return std::nullopt;
}

} // namespace rh
