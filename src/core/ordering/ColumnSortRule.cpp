/*
 * Maps each column id to one sort rule: a text accessor, an int32 field or a DateTime field, each
 * held as a plain function pointer in a constant table that compareByColumn and RowSortKeys read.
 * Derived texts are built in a scratch string the caller supplies, and compareSortDates fixes
 * where invalid dates fall.
 */
#include "core/ordering/ColumnSortRule.h"

#include "core/base/PathText.h"

#include <array>

namespace rh {
namespace {

template <ListText Field>
std::string_view field(const CListData& r, std::string&)
{
    // The view comes straight from the record's text, so scratch stays unused.
    return r.text(Field);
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
    const SplitPath p = SplitPath::of(r.dateiname());
    // The view points into scratch, so it is valid only until the caller reuses or destroys that
    // string.
    scratch = p.name + p.ext;
    return scratch;
}

std::string_view directoryOf(const CListData& r, std::string& scratch)
{
    const SplitPath p = SplitPath::of(r.dateiname());
    scratch = p.drive + p.dir;
    return scratch;
}

// Each maker fills only the pointer that matches its kind; the others stay null.
template <ListText Field>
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
    text<ListText::Titel>(),           // COL_TITEL
    text<ListText::Interpret>(),       // COL_INTERPRET
    text<ListText::Album>(),           // COL_ALBUM
    text<ListText::Genre>(),           // COL_GENRE
    numeric<&CListData::m_nTrack>(),          // COL_TRACK
    numeric<&CListData::m_nJahr>(),           // COL_JAHR
    text<ListText::Kommentar>(),       // COL_KOMMENTAR
    text<ListText::Suchbegriff>(),     // COL_SUCHBEGRIFF
    derivedText(&fileNameOf),                 // COL_DATEINAME: name and extension only
    numeric<&CListData::m_nDateigroesse>(),   // COL_DATEIGROESSE
    text<ListText::Version>(),         // COL_VERSION
    text<ListText::Layer>(),           // COL_LAYER
    numeric<&CListData::m_nBitRate>(),        // COL_BITRATE
    numeric<&CListData::m_nSampleRate>(),     // COL_SAMPLERATE
    text<ListText::Kanal>(),           // COL_KANAL
    numeric<&CListData::m_nLaenge>(),         // COL_LAENGE
    text<ListText::Bewertung>(),       // COL_BEWERTUNG
    numeric<&CListData::m_nSortNr>(),         // COL_SORTNR
    text<ListText::Tempo>(),           // COL_TEMPO
    derivedText(&directoryOf),                // COL_VERZEICHNIS: drive and folder only
    dated<&CListData::m_dtDatei>(),           // COL_DATUM_DATEI
    dated<&CListData::m_dtListe>(),           // COL_DATUM_LISTE
    text<ListText::Projektdatei>(),    // COL_PROJEKTDATEI
    text<ListText::User1>(),           // COL_USER1
    text<ListText::User2>(),           // COL_USER2
    text<ListText::User3>(),           // COL_USER3
    text<ListText::Albumzusatz>(),     // COL_ALBUMZUSATZ
    text<ListText::CoInterpret>(),     // COL_COINTERPRET
};

// All pointers are null and the kind is None, so callers must switch on kind before calling any
// accessor.
const ColumnSortRule kNoRule {};

} // namespace

const ColumnSortRule& columnSortRule(int column)
{
    // Truncation to 16 bits: -1 becomes 65535 and gets kNoRule, while 65537 becomes 1 and sorts by
    // title.
    const uint16_t id = static_cast<uint16_t>(column);
    return id < kRules.size() ? kRules[id] : kNoRule;
}

int compareSortDates(const DateTime& a, const DateTime& b)
{
    // When exactly one date is valid, that one is larger: a invalid and b valid gives -1.
    if (a.isValid() != b.isValid())
        return a.isValid() ? 1 : -1;
    if (!a.isValid())
        return 0;
    // Yields -1, 0 or +1 from the OLE date values.
    return (a.oleDate() > b.oleDate()) - (a.oleDate() < b.oleDate());
}

} // namespace rh
