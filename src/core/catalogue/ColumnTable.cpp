/*
 * Holds the fixed description of every list column in one array indexed by column id. Each entry
 * carries a function that turns a record into that column's text. columnInfo bounds-checks an id
 * and returns the entry. displayText calls the entry's function, so the list, exports and reports
 * format fields the same way.
 */
#include "core/catalogue/ColumnTable.h"

#include "core/base/PathText.h"
#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"

#include <array>

namespace rh {
namespace {

std::string numberOrEmpty(int32_t value)
{
    // -1 marks an unknown number, which shows as an empty cell rather than "-1".
    return value == -1 ? std::string() : std::to_string(value);
}

std::string dateText(const DateTime& dt)
{
    // The date format comes from string-table entry 404.
    return dt.format(std::string(loadString(404)).c_str());
}

// The icon column has no text; the list draws an icon there.
std::string noText(const CListData&) { return {}; }
std::string titel(const CListData& r) { return std::string(r.titel()); }
std::string interpret(const CListData& r) { return std::string(r.interpret()); }
std::string album(const CListData& r) { return std::string(r.album()); }
std::string genre(const CListData& r) { return std::string(r.genre()); }
std::string track(const CListData& r) { return numberOrEmpty(r.m_nTrack); }
std::string jahr(const CListData& r) { return numberOrEmpty(r.m_nJahr); }
std::string kommentar(const CListData& r) { return std::string(r.kommentar()); }
std::string suchbegriff(const CListData& r) { return std::string(r.suchbegriff()); }
// The file name and, further down, the folder are both split from the path as stored, without
// directory substitution.
std::string dateiname(const CListData& r) { return SplitPath::of(r.dateiname()).fileName(); }
std::string dateigroesse(const CListData& r)
{
    // numberText formats the size instead of std::to_string, as long as it is not -1.
    return r.m_nDateigroesse == -1 ? std::string() : numberText(r.m_nDateigroesse);
}
std::string version(const CListData& r) { return std::string(r.version()); }
std::string layer(const CListData& r) { return std::string(r.layer()); }
// " (VBR)" follows even an unknown rate.
std::string bitRate(const CListData& r) { return numberOrEmpty(r.m_nBitRate) + (r.m_bVBR ? " (VBR)" : ""); }
std::string sampleRate(const CListData& r) { return numberOrEmpty(r.m_nSampleRate); }
std::string kanal(const CListData& r) { return std::string(r.kanal()); }
// The length goes through timeText unless it is -1.
std::string laenge(const CListData& r) { return r.m_nLaenge == -1 ? std::string() : timeText(r.m_nLaenge); }
std::string bewertung(const CListData& r) { return std::string(r.bewertung()); }
std::string sortNr(const CListData& r) { return numberOrEmpty(r.m_nSortNr); }
std::string tempo(const CListData& r) { return std::string(r.tempo()); }
std::string verzeichnis(const CListData& r) { return SplitPath::of(r.dateiname()).folder(); }
std::string datumDatei(const CListData& r) { return dateText(r.m_dtDatei); }
std::string datumListe(const CListData& r) { return dateText(r.m_dtListe); }
std::string projektdatei(const CListData& r) { return std::string(r.projektdatei()); }
std::string user1(const CListData& r) { return std::string(r.user1()); }
std::string user2(const CListData& r) { return std::string(r.user2()); }
std::string user3(const CListData& r) { return std::string(r.user3()); }
std::string albumzusatz(const CListData& r) { return std::string(r.albumzusatz()); }
std::string coInterpret(const CListData& r) { return std::string(r.coInterpret()); }

// Short aliases keep each row of the table on one line.
constexpr auto L = ColumnAlign::Left;
constexpr auto R = ColumnAlign::Right;
constexpr auto T = ColumnKind::Text;
constexpr auto I = ColumnKind::Integer;
constexpr auto D = ColumnKind::Date;

// columnInfo indexes this array by position, so the entry at position c must be the one whose id
// is c. The id field itself is never checked. The user columns get header ids kUserHeaderIdBase +
// 0 to 2, for user fields 1 to 3. Only COL_ALBUMZUSATZ starts hidden.
const std::array<ColumnInfo, COL_ANZAHL> kColumns = {{
    {COL_KENNZEICHEN, "COL_KENNZEICHEN", 225, 18, L, true, ColumnKind::Icon, &noText},
    {COL_TITEL, "COL_TITEL", 200, 150, L, true, T, &titel},
    {COL_INTERPRET, "COL_INTERPRET", 201, 100, L, true, T, &interpret},
    {COL_ALBUM, "COL_ALBUM", 202, 150, L, true, T, &album},
    {COL_GENRE, "COL_GENRE", 203, 70, L, true, T, &genre},
    {COL_TRACK, "COL_TRACK", 204, 42, R, true, I, &track},
    {COL_JAHR, "COL_JAHR", 205, 38, R, true, I, &jahr},
    {COL_KOMMENTAR, "COL_KOMMENTAR", 206, 150, L, true, T, &kommentar},
    {COL_SUCHBEGRIFF, "COL_SUCHBEGRIFF", 207, 150, L, true, T, &suchbegriff},
    {COL_DATEINAME, "COL_DATEINAME", 208, 200, L, true, T, &dateiname},
    {COL_DATEIGROESSE, "COL_DATEIGROESSE", 209, 110, R, true, I, &dateigroesse},
    {COL_VERSION, "COL_VERSION", 210, 50, L, true, T, &version},
    {COL_LAYER, "COL_LAYER", 211, 50, L, true, T, &layer},
    {COL_BITRATE, "COL_BITRATE", 212, 100, R, true, I, &bitRate},
    {COL_SAMPLERATE, "COL_SAMPLERATE", 213, 100, R, true, I, &sampleRate},
    {COL_KANAL, "COL_KANAL", 214, 50, L, true, T, &kanal},
    {COL_LAENGE, "COL_LAENGE", 218, 88, R, true, I, &laenge},
    {COL_BEWERTUNG, "COL_BEWERTUNG", 216, 70, L, true, T, &bewertung},
    {COL_SORTNR, "COL_SORTNR", 219, 50, R, true, I, &sortNr},
    {COL_TEMPO, "COL_TEMPO", 220, 70, L, true, T, &tempo},
    {COL_VERZEICHNIS, "COL_VERZEICHNIS", 222, 100, L, true, T, &verzeichnis},
    {COL_DATUM_DATEI, "COL_DATUM_DATEI", 227, 130, L, true, D, &datumDatei},
    {COL_DATUM_LISTE, "COL_DATUM_LISTE", 228, 130, L, true, D, &datumListe},
    {COL_PROJEKTDATEI, "COL_PROJEKTDATEI", 229, 130, L, true, T, &projektdatei},
    {COL_USER1, "COL_USER1", kUserHeaderIdBase + 0, 130, L, true, T, &user1},
    {COL_USER2, "COL_USER2", kUserHeaderIdBase + 1, 130, L, true, T, &user2},
    {COL_USER3, "COL_USER3", kUserHeaderIdBase + 2, 130, L, true, T, &user3},
    {COL_ALBUMZUSATZ, "COL_ALBUMZUSATZ", 230, 130, L, false, T, &albumzusatz},
    {COL_COINTERPRET, "COL_COINTERPRET", 231, 100, L, true, T, &coInterpret},
}};

} // namespace

const ColumnInfo* columnInfo(int column)
{
    // Negative ids and ids of COL_ANZAHL or more give nullptr, not an array access.
    if (column < 0 || column >= COL_ANZAHL)
        return nullptr;
    return &kColumns[static_cast<size_t>(column)];
}

int userFieldOfColumn(int column)
{
    // For example, COL_USER2 gives 2 and any column outside the user range gives 0.
    return column >= COL_USER1 && column <= COL_USER3 ? column - COL_USER1 + 1 : 0;
}

std::string displayText(const CListData& record, int column)
{
    const ColumnInfo* info = columnInfo(column);
    // An unknown column gives an empty text instead of a call through a null entry.
    return info ? info->text(record) : std::string();
}

} // namespace rh
