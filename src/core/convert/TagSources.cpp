/*
 * Maps each tag field to its settings key, its LAME option and its private-entry slot, and
 * converts each field's tag source between stored text, displayed label and typed input. A source
 * is empty, the catalogue record's value, or a fixed text. tagValues resolves every field against
 * one record, and privateTagOf copies the fields without a LAME option into the eight private
 * entries. loadTagSources and storeTagSources keep one profile entry per field under
 * kMp3EncoderOptionen.
 */
#include "core/convert/TagSources.h"

#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/Profile.h"
#include "core/catalogue/SettingsKeys.h"

#include <charconv>

namespace rh {

namespace {

// tagFieldInfo indexes this table by the enum value, so the rows have to stay in enum order. Seven
// fields carry a LAME option; the other eight have "" and private slots 0 to 7, which match
// CPrivateTag's eight entries.
constexpr std::array<TagFieldInfo, kTagFieldCount> kTable {{
    {TagField::Titel, "Tag_Titel", "--tt", -1},
    {TagField::Interpret, "Tag_Interpret", "--ta", -1},
    {TagField::Album, "Tag_Album", "--tl", -1},
    {TagField::Jahr, "Tag_Jahr", "--ty", -1},
    {TagField::Kommentar, "Tag_Kommentar", "--tc", -1},
    {TagField::Track, "Tag_Track", "--tn", -1},
    {TagField::Genre, "Tag_Genre", "--tg", -1},
    {TagField::Suchbegriff, "Tag_Suchbegriff", "", 0},
    {TagField::Bewertung, "Tag_Bewertung", "", 1},
    {TagField::Tempo, "Tag_Tempo", "", 2},
    {TagField::User1, "Tag_User1", "", 3},
    {TagField::User2, "Tag_User2", "", 4},
    {TagField::User3, "Tag_User3", "", 5},
    {TagField::AlbumZusatz, "Tag_AlbumZusatz", "", 6},
    {TagField::InterpretZusatz, "Tag_InterpretZusatz", "", 7},
}};

std::string numberValue(int32_t n)
{
    // A negative year or track gives an empty text, so addTagOptions writes no option for it.
    return n < 0 ? std::string() : std::to_string(n);
}

std::string recordValue(TagField field, const CListData& r)
{
    switch (field) {
    case TagField::Titel: return std::string(r.titel());
    case TagField::Interpret: return std::string(r.interpret());
    case TagField::Album: return std::string(r.album());
    case TagField::Jahr: return numberValue(r.m_nJahr);
    case TagField::Kommentar: return std::string(r.kommentar());
    case TagField::Track: return numberValue(r.m_nTrack);
    case TagField::Genre: return std::string(r.genre());
    case TagField::Suchbegriff: return std::string(r.suchbegriff());
    case TagField::Bewertung: return std::string(r.bewertung());
    case TagField::Tempo: return std::string(r.tempo());
    case TagField::User1: return std::string(r.user1());
    case TagField::User2: return std::string(r.user2());
    case TagField::User3: return std::string(r.user3());
    case TagField::AlbumZusatz: return std::string(r.albumzusatz());
    case TagField::InterpretZusatz: return std::string(r.coInterpret());
    }
    return {};
}

} // namespace

const std::array<TagFieldInfo, kTagFieldCount>& tagFieldTable()
{
    return kTable;
}

const TagFieldInfo& tagFieldInfo(TagField field)
{
    return kTable[static_cast<size_t>(field)];
}

std::string tagSourceText(const TagSource& source)
{
    // The stored form is the kind's number, a bar, and the text only for a fixed text.
    return std::to_string(static_cast<int>(source.kind)) + "|" + (source.kind == TagSourceKind::Text ? source.text : "");
}

std::optional<TagSource> parseTagSource(std::string_view value)
{
    const size_t bar = value.find('|');
    const std::string_view number = value.substr(0, bar);
    int kind = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), kind);
    // Everything before the first bar must be a number from 1 to 3, so "0|" or "2x|" yields
    // nothing; after the bar, everything is kept, bars included. A fixed text with no bar gets an
    // empty text.
    if (ec != std::errc() || end != number.data() + number.size() || kind < 1 || kind > 3)
        return std::nullopt;
    TagSource source;
    source.kind = static_cast<TagSourceKind>(kind);
    if (source.kind == TagSourceKind::Text && bar != std::string_view::npos)
        source.text = std::string(value.substr(bar + 1));
    return source;
}

std::string tagSourceLabel(const TagSource& source)
{
    switch (source.kind) {
    case TagSourceKind::Empty: return std::string(loadString(233));
    case TagSourceKind::Record: return std::string(loadString(234));
    case TagSourceKind::Text: break;
    }
    return source.text;
}

TagSource typedTagSource(std::string_view typed)
{
    // Only blanks and tabs are trimmed. The trimmed text is then compared with the two labels, so
    // typing a label's wording always gives that kind and never a fixed text.
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
        typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t'))
        typed.remove_suffix(1);
    if (typed.empty() || typed == loadString(233))
        return {TagSourceKind::Empty, {}};
    if (typed == loadString(234))
        return {TagSourceKind::Record, {}};
    return {TagSourceKind::Text, std::string(typed)};
}

TagSources loadTagSources(const Profile& profile)
{
    TagSources sources;
    // A field with no stored entry, or with one that does not parse, keeps the default from
    // TagSources.
    for (const TagFieldInfo& info : kTable)
        if (const auto value = profile.find(kMp3EncoderOptionen, info.key))
            if (const auto source = parseTagSource(*value))
                sources[static_cast<size_t>(info.field)] = *source;
    return sources;
}

void storeTagSources(Profile& profile, const TagSources& sources)
{
    // Every field is written, including those still at their default.
    for (const TagFieldInfo& info : kTable)
        profile.writeString(kMp3EncoderOptionen, info.key, tagSourceText(sources[static_cast<size_t>(info.field)]));
}

std::string tagValue(const TagSource& source, TagField field, const CListData& record)
{
    switch (source.kind) {
    case TagSourceKind::Empty: return {};
    case TagSourceKind::Record: return recordValue(field, record);
    case TagSourceKind::Text: return source.text;
    }
    // Reached only for a kind value outside the enum.
    return {};
}

std::array<std::string, kTagFieldCount> tagValues(const TagSources& sources, const CListData& record)
{
    std::array<std::string, kTagFieldCount> values;
    for (const TagFieldInfo& info : kTable) {
        const auto i = static_cast<size_t>(info.field);
        values[i] = tagValue(sources[i], info.field, record);
    }
    return values;
}

CPrivateTag privateTagOf(const std::array<std::string, kTagFieldCount>& values)
{
    CPrivateTag tag;
    for (const TagFieldInfo& info : kTable)
        if (info.privateEntry >= 0)
            tag.entries[static_cast<size_t>(info.privateEntry)] = values[static_cast<size_t>(info.field)];
    return tag;
}

} // namespace rh
