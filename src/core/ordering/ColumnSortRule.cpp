#include "core/ordering/ColumnSortRule.h"

#include "core/base/PathText.h"

#include <array>

namespace rh {
namespace {

template <std::string CListData::*Field>
std::string_view field(const CListData& r, std::string&)
{
    return r.*Field;
}

template <int32_t CListData::*Field>
int32_t number(const CListData& r)
{
    return r.*Field;
}

template <DateTime CListData::*Field>
const DateTime& date(const CListData& r)
{
    return r.*Field;
}

std::string_view fileNameOf(const CListData& r, std::string& scratch)
{
    const SplitPath p = SplitPath::of(r.m_strDateiname);
    scratch = p.name + p.ext;
    return scratch;
}

std::string_view directoryOf(const CListData& r, std::string& scratch)
{
    const SplitPath p = SplitPath::of(r.m_strDateiname);
    scratch = p.drive + p.dir;
    return scratch;
}

template <std::string CListData::*Field>
constexpr ColumnSortRule text()
{
    return {SortKind::Text, &field<Field>, nullptr, nullptr};
}

constexpr ColumnSortRule derivedText(std::string_view (*f)(const CListData&, std::string&))
{
    return {SortKind::Text, f, nullptr, nullptr};
}

template <int32_t CListData::*Field>
constexpr ColumnSortRule numeric()
{
    return {SortKind::Number, nullptr, &number<Field>, nullptr};
}

template <DateTime CListData::*Field>
constexpr ColumnSortRule dated()
{
    return {SortKind::Date, nullptr, nullptr, &date<Field>};
}

// Indexed by column id.
const std::array<ColumnSortRule, COL_ANZAHL> kRules = {
    numeric<&CListData::m_nDateityp>(),       // COL_KENNZEICHEN
    text<&CListData::m_strTitel>(),           // COL_TITEL
    text<&CListData::m_strInterpret>(),       // COL_INTERPRET
    text<&CListData::m_strAlbum>(),           // COL_ALBUM
    text<&CListData::m_strGenre>(),           // COL_GENRE
    numeric<&CListData::m_nTrack>(),          // COL_TRACK
    numeric<&CListData::m_nJahr>(),           // COL_JAHR
    text<&CListData::m_strKommentar>(),       // COL_KOMMENTAR
    text<&CListData::m_strSuchbegriff>(),     // COL_SUCHBEGRIFF
    derivedText(&fileNameOf),                 // COL_DATEINAME: name and extension only
    numeric<&CListData::m_nDateigroesse>(),   // COL_DATEIGROESSE
    text<&CListData::m_strVersion>(),         // COL_VERSION
    text<&CListData::m_strLayer>(),           // COL_LAYER
    numeric<&CListData::m_nBitRate>(),        // COL_BITRATE
    numeric<&CListData::m_nSampleRate>(),     // COL_SAMPLERATE
    text<&CListData::m_strKanal>(),           // COL_KANAL
    numeric<&CListData::m_nLaenge>(),         // COL_LAENGE
    text<&CListData::m_strBewertung>(),       // COL_BEWERTUNG
    numeric<&CListData::m_nSortNr>(),         // COL_SORTNR
    text<&CListData::m_strTempo>(),           // COL_TEMPO
    derivedText(&directoryOf),                // COL_VERZEICHNIS: drive and folder only
    dated<&CListData::m_dtDatei>(),           // COL_DATUM_DATEI
    dated<&CListData::m_dtListe>(),           // COL_DATUM_LISTE
    text<&CListData::m_strProjektdatei>(),    // COL_PROJEKTDATEI
    text<&CListData::m_strUser1>(),           // COL_USER1
    text<&CListData::m_strUser2>(),           // COL_USER2
    text<&CListData::m_strUser3>(),           // COL_USER3
    text<&CListData::m_strAlbumzusatz>(),     // COL_ALBUMZUSATZ
    text<&CListData::m_strCoInterpret>(),     // COL_COINTERPRET
};

const ColumnSortRule kNoRule {};

} // namespace

const ColumnSortRule& columnSortRule(int column)
{
    const uint16_t id = static_cast<uint16_t>(column);
    return id < kRules.size() ? kRules[id] : kNoRule;
}

int compareSortDates(const DateTime& a, const DateTime& b)
{
    if (a.isValid() != b.isValid())
        return a.isValid() ? 1 : -1;
    if (!a.isValid())
        return 0;
    return (a.oleDate() > b.oleDate()) - (a.oleDate() < b.oleDate());
}

} // namespace rh
