#include "core/tagwrite/TagFieldChoice.h"

#include "core/catalogue/ListData.h"

namespace rh {

const std::array<TagFieldInfo, kTagFieldCount>& tagWriteFieldTable()
{
    static const std::array<TagFieldInfo, kTagFieldCount> table {{
        {TagField::Titel, "titel", COL_TITEL},
        {TagField::Interpret, "interpret", COL_INTERPRET},
        {TagField::Album, "album", COL_ALBUM},
        {TagField::Kommentar, "kommentar", COL_KOMMENTAR},
        {TagField::Suchbegriff, "suchbegriff", COL_SUCHBEGRIFF},
        {TagField::Genre, "genre", COL_GENRE},
        {TagField::Track, "track", COL_TRACK},
        {TagField::Jahr, "jahr", COL_JAHR},
        {TagField::Bewertung, "bewertung", COL_BEWERTUNG},
        {TagField::Tempo, "tempo", COL_TEMPO},
        {TagField::Albumzusatz, "albumzusatz", COL_ALBUMZUSATZ},
        {TagField::CoInterpret, "cointerpret", COL_COINTERPRET},
        {TagField::User1, "user1", COL_USER1},
        {TagField::User2, "user2", COL_USER2},
        {TagField::User3, "user3", COL_USER3},
    }};
    return table;
}

std::optional<TagField> tagFieldByName(std::string_view cliName)
{
    for (const TagFieldInfo& info : tagWriteFieldTable())
        if (info.cliName == cliName)
            return info.field;
    return std::nullopt;
}

TagWriteRequest requestFromRecord(const CListData& record, const TagWriteChoice& choice)
{
    TagWriteRequest r;
    const auto text = [&](TagField f, std::string_view value) -> std::optional<std::string> {
        return choice.has(f) ? std::optional<std::string>(std::string(value)) : std::nullopt;
    };
    r.title = text(TagField::Titel, record.titel());
    r.artist = text(TagField::Interpret, record.interpret());
    r.album = text(TagField::Album, record.album());
    r.comment = text(TagField::Kommentar, record.kommentar());
    r.genre = text(TagField::Genre, record.genre());
    if (choice.has(TagField::Jahr))
        r.year = record.m_nJahr;
    if (choice.has(TagField::Track))
        r.track = record.m_nTrack;
    // In the order of the private frame's entries.
    r.own[0] = text(TagField::Suchbegriff, record.suchbegriff());
    r.own[1] = text(TagField::Bewertung, record.bewertung());
    r.own[2] = text(TagField::Tempo, record.tempo());
    r.own[3] = text(TagField::User1, record.user1());
    r.own[4] = text(TagField::User2, record.user2());
    r.own[5] = text(TagField::User3, record.user3());
    r.own[6] = text(TagField::Albumzusatz, record.albumzusatz());
    r.own[7] = text(TagField::CoInterpret, record.coInterpret());
    r.picture = choice.picture;
    r.removePictures = choice.removePictures;
    r.strip = choice.strip;
    return r;
}

} // namespace rh
