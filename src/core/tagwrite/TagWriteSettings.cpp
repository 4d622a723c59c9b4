/*
 * Loads and saves the tags dialog's settings through a Profile. Each field in tagWriteFieldTable
 * maps to one integer key through keyOf and is stored as 1 or 0. "Bereinigen" is saved like the
 * others but always loaded as unticked. Two helpers format a picture's size for the dialog and
 * tell whether it counts as large.
 */
#include "core/tagwrite/TagWriteSettings.h"

#include "core/base/Format.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

namespace rh {
namespace {

const IntKey& keyOf(TagWriteField f)
{
    // The switch names every enumerator.
    switch (f) {
    case TagWriteField::Titel: return key::kWriteMp3TagsMitTitel;
    case TagWriteField::Interpret: return key::kWriteMp3TagsMitInterpret;
    case TagWriteField::Album: return key::kWriteMp3TagsMitAlbum;
    case TagWriteField::Kommentar: return key::kWriteMp3TagsMitKommentar;
    case TagWriteField::Suchbegriff: return key::kWriteMp3TagsMitSuchbegriff;
    case TagWriteField::Genre: return key::kWriteMp3TagsMitGenre;
    case TagWriteField::Track: return key::kWriteMp3TagsMitTrack;
    case TagWriteField::Jahr: return key::kWriteMp3TagsMitJahr;
    case TagWriteField::Bewertung: return key::kWriteMp3TagsMitBewertung;
    case TagWriteField::Tempo: return key::kWriteMp3TagsMitTempo;
    case TagWriteField::Albumzusatz: return key::kWriteMp3TagsMitAlbumZusatz;
    case TagWriteField::CoInterpret: return key::kWriteMp3TagsMitInterpretZusatz;
    case TagWriteField::User1: return key::kWriteMp3TagsMitUser1;
    case TagWriteField::User2: return key::kWriteMp3TagsMitUser2;
    case TagWriteField::User3: return key::kWriteMp3TagsMitUser3;
    }
    // Reached only for a value outside the enumerators; such a value reads and writes the title's
    // key.
    return key::kWriteMp3TagsMitTitel;
}

} // namespace

TagWriteSettings loadTagWriteSettings(const Profile& settings)
{
    TagWriteSettings s;
    for (const TagWriteFieldInfo& info : tagWriteFieldTable())
        s.fields.set(static_cast<size_t>(info.field), settings.get(keyOf(info.field)) != 0);
    // "Bereinigen" removes frames for good: it is chosen anew for each use, never taken over
    // from an earlier session (it is still stored, for the files that read it).
    s.strip = false;
    // The stored value replaces the struct's default of true.
    s.autoClose = settings.get(key::kWriteMp3TagsAutoClose) != 0;
    return s;
}

void saveTagWriteSettings(Profile& settings, const TagWriteSettings& s)
{
    for (const TagWriteFieldInfo& info : tagWriteFieldTable())
        settings.set(keyOf(info.field), s.fields.test(static_cast<size_t>(info.field)) ? 1 : 0);
    settings.set(key::kWriteMp3TagsMitStrip, s.strip ? 1 : 0);
    settings.set(key::kWriteMp3TagsAutoClose, s.autoClose ? 1 : 0);
}

std::string pictureKByteText(long long bytes)
{
    // For example, 153600 bytes give "150.00" and 1000 bytes give "0.98".
    return format("%0.2f", static_cast<double>(bytes) / 1024.0);
}

bool isLargePicture(long long bytes)
{
    // The threshold is 100 × 1024 = 102400 bytes, inclusive, so exactly 100 KByte already counts
    // as large.
    return bytes >= 100 * 1024;
}

} // namespace rh
