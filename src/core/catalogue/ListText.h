#pragma once
// The text fields of a record (CListData), in the order of the stored record.
#include <cstddef>
#include <cstdint>

// The generic access for code that walks fields (column table, form, search, group texts,
// replace).
enum class ListText : uint8_t {
    Dateiname,
    Version,
    Layer,
    Kanal,
    Interpret,
    Titel,
    Reserviert,
    Album,
    Genre,
    Kommentar,
    Komponist,
    KodiertVon,
    OrigInterpret,
    Url,
    Rechtevermerk,
    Bewertung,
    Suchbegriff,
    Tempo,
    Guid,
    User1,
    User2,
    User3,
    Albumzusatz,
    CoInterpret,
    Projektdatei,
};
inline constexpr size_t kListTextCount = static_cast<size_t>(ListText::Projektdatei) + 1;

constexpr uint32_t listTextBit(ListText f)
{
    return 1u << static_cast<unsigned>(f);
}

// The fields whose values repeat across a collection (artist, album, genre, codec, the
// choice-list fields …): a record keeps a shared text's id instead of the bytes.
inline constexpr uint32_t kPooledListTexts = listTextBit(ListText::Version) | listTextBit(ListText::Layer)
    | listTextBit(ListText::Kanal) | listTextBit(ListText::Interpret) | listTextBit(ListText::Album)
    | listTextBit(ListText::Genre) | listTextBit(ListText::Komponist) | listTextBit(ListText::KodiertVon)
    | listTextBit(ListText::OrigInterpret) | listTextBit(ListText::Rechtevermerk)
    | listTextBit(ListText::Bewertung) | listTextBit(ListText::Tempo) | listTextBit(ListText::User1)
    | listTextBit(ListText::User2) | listTextBit(ListText::User3) | listTextBit(ListText::Albumzusatz)
    | listTextBit(ListText::CoInterpret) | listTextBit(ListText::Projektdatei);

constexpr bool isPooledListText(ListText f)
{
    return (kPooledListTexts & listTextBit(f)) != 0;
}
