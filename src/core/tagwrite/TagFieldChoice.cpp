/*
 * Links the fifteen TagWriteField values to their command-line names and record columns, and
 * builds a TagWriteRequest from one record and a choice. Only chosen fields are filled in; every
 * other field stays empty, so the request leaves that part of the tag alone.
 */
#include "core/tagwrite/TagFieldChoice.h"

#include "core/catalogue/ListData.h"

namespace rh {

const std::array<TagWriteFieldInfo, kTagWriteFieldCount>& tagWriteFieldTable()
{
    // Rows follow the enum's order, so row n describes the field whose bitset index is n.
    static const std::array<TagWriteFieldInfo, kTagWriteFieldCount> table {{
        {TagWriteField::Titel, "titel", COL_TITEL},
        {TagWriteField::Interpret, "interpret", COL_INTERPRET},
        {TagWriteField::Album, "album", COL_ALBUM},
        {TagWriteField::Kommentar, "kommentar", COL_KOMMENTAR},
        {TagWriteField::Suchbegriff, "suchbegriff", COL_SUCHBEGRIFF},
        {TagWriteField::Genre, "genre", COL_GENRE},
        {TagWriteField::Track, "track", COL_TRACK},
        {TagWriteField::Jahr, "jahr", COL_JAHR},
        {TagWriteField::Bewertung, "bewertung", COL_BEWERTUNG},
        {TagWriteField::Tempo, "tempo", COL_TEMPO},
        {TagWriteField::Albumzusatz, "albumzusatz", COL_ALBUMZUSATZ},
        {TagWriteField::CoInterpret, "cointerpret", COL_COINTERPRET},
        {TagWriteField::User1, "user1", COL_USER1},
        {TagWriteField::User2, "user2", COL_USER2},
        {TagWriteField::User3, "user3", COL_USER3},
    }};
    return table;
}

std::optional<TagWriteField> tagFieldByName(std::string_view cliName)
{
    for (const TagWriteFieldInfo& info : tagWriteFieldTable())
        if (info.cliName == cliName)
            return info.field;
    return std::nullopt;
}

TagWriteRequest requestFromRecord(const CListData& record, const TagWriteChoice& choice)
{
    TagWriteRequest r;
    // A chosen field always yields a value, even an empty string; an unchosen field yields
    // nullopt.
    const auto text = [&](TagWriteField f, std::string_view value) -> std::optional<std::string> {
        return choice.has(f) ? std::optional<std::string>(std::string(value)) : std::nullopt;
    };
    r.title = text(TagWriteField::Titel, record.titel());
    r.artist = text(TagWriteField::Interpret, record.interpret());
    r.album = text(TagWriteField::Album, record.album());
    r.comment = text(TagWriteField::Kommentar, record.kommentar());
    r.genre = text(TagWriteField::Genre, record.genre());
    // Year and track are taken as the record's numbers; they stay unset unless chosen.
    if (choice.has(TagWriteField::Jahr))
        r.year = record.m_nJahr;
    if (choice.has(TagWriteField::Track))
        r.track = record.m_nTrack;
    // In the order of the private frame's entries.
    r.own[0] = text(TagWriteField::Suchbegriff, record.suchbegriff());
    r.own[1] = text(TagWriteField::Bewertung, record.bewertung());
    r.own[2] = text(TagWriteField::Tempo, record.tempo());
    r.own[3] = text(TagWriteField::User1, record.user1());
    r.own[4] = text(TagWriteField::User2, record.user2());
    r.own[5] = text(TagWriteField::User3, record.user3());
    r.own[6] = text(TagWriteField::Albumzusatz, record.albumzusatz());
    r.own[7] = text(TagWriteField::CoInterpret, record.coInterpret());
    // The picture and both flags come straight from the choice, whatever fields are set.
    r.picture = choice.picture;
    r.removePictures = choice.removePictures;
    r.strip = choice.strip;
    return r;
}

} // namespace rh
