#include "core/tagwrite/TagWriteSettings.h"

#include "core/base/Format.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

namespace rh {
namespace {

const IntKey& keyOf(TagField f)
{
    switch (f) {
    case TagField::Titel: return key::kWriteMp3TagsMitTitel;
    case TagField::Interpret: return key::kWriteMp3TagsMitInterpret;
    case TagField::Album: return key::kWriteMp3TagsMitAlbum;
    case TagField::Kommentar: return key::kWriteMp3TagsMitKommentar;
    case TagField::Suchbegriff: return key::kWriteMp3TagsMitSuchbegriff;
    case TagField::Genre: return key::kWriteMp3TagsMitGenre;
    case TagField::Track: return key::kWriteMp3TagsMitTrack;
    case TagField::Jahr: return key::kWriteMp3TagsMitJahr;
    case TagField::Bewertung: return key::kWriteMp3TagsMitBewertung;
    case TagField::Tempo: return key::kWriteMp3TagsMitTempo;
    case TagField::Albumzusatz: return key::kWriteMp3TagsMitAlbumZusatz;
    case TagField::CoInterpret: return key::kWriteMp3TagsMitInterpretZusatz;
    case TagField::User1: return key::kWriteMp3TagsMitUser1;
    case TagField::User2: return key::kWriteMp3TagsMitUser2;
    case TagField::User3: return key::kWriteMp3TagsMitUser3;
    }
    return key::kWriteMp3TagsMitTitel;
}

} // namespace

TagWriteSettings loadTagWriteSettings(const Profile& settings)
{
    TagWriteSettings s;
    for (const TagFieldInfo& info : tagWriteFieldTable())
        s.fields.set(static_cast<size_t>(info.field), settings.get(keyOf(info.field)) != 0);
    s.strip = settings.get(key::kWriteMp3TagsMitStrip) != 0;
    s.autoClose = settings.get(key::kWriteMp3TagsAutoClose) != 0;
    return s;
}

void saveTagWriteSettings(Profile& settings, const TagWriteSettings& s)
{
    for (const TagFieldInfo& info : tagWriteFieldTable())
        settings.set(keyOf(info.field), s.fields.test(static_cast<size_t>(info.field)) ? 1 : 0);
    settings.set(key::kWriteMp3TagsMitStrip, s.strip ? 1 : 0);
    settings.set(key::kWriteMp3TagsAutoClose, s.autoClose ? 1 : 0);
}

std::string pictureKByteText(long long bytes)
{
    return format("%0.2f", static_cast<double>(bytes) / 1024.0);
}

bool isLargePicture(long long bytes)
{
    return bytes >= 100 * 1024;
}

} // namespace rh
