#pragma once
// The settings of the tags dialog (section WriteMp3Tags): which fields are ticked, "Bereinigen"
// and "Fenster automatisch schließen"; and what the dialog shows of a picture file.
#include "core/tagwrite/TagFieldChoice.h"

#include <string>

namespace rh {

class Profile;

struct TagWriteSettings {
    std::bitset<kTagWriteFieldCount> fields;
    bool strip = false;
    bool autoClose = true;
};

// "Bereinigen" always starts unticked.
TagWriteSettings loadTagWriteSettings(const Profile& settings);
void saveTagWriteSettings(Profile& settings, const TagWriteSettings& s);

// The picture's size in KByte as the dialog shows it ("%0.2f" of bytes / 1024), and whether it
// is drawn red (from 100 KByte on: too large for a tag, the dialog's text says).
std::string pictureKByteText(long long bytes);
bool isLargePicture(long long bytes);

} // namespace rh
