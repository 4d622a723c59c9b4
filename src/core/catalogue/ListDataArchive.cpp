#include "core/catalogue/ListDataArchive.h"

#include "core/base/Guid.h"
#include "core/catalogue/ArchiveReader.h"
#include "core/catalogue/ArchiveWriter.h"

namespace rh {
namespace {

// Marker of a 64-bit C time in schemas 6 to 8.
constexpr uint32_t kTime64Marker = 0x8000000Au;

DateTime readCTime(ArchiveReader& ar)
{
    const uint32_t first = ar.readUInt32();
    const int64_t seconds = first == kTime64Marker ? ar.readInt64() : static_cast<int32_t>(first);
    if (ar.failed())
        return DateTime();
    return DateTime::fromTimeT(static_cast<std::time_t>(seconds));
}

} // namespace

bool isReadableListDataSchema(int schema)
{
    return schema >= 1 && schema <= kListDataSchema;
}

void readListData(ArchiveReader& ar, int schema, CListData& r, const DateTime& listDate)
{
    ar.readString(r.m_strDateiname);
    r.m_nDateigroesse = ar.readInt32();
    ar.readString(r.m_strVersion);
    ar.readString(r.m_strLayer);
    if (schema <= 3)
        ar.readString(); // a field dropped with schema 4
    r.m_nBitRate = ar.readInt32();
    if (schema >= 4)
        r.m_bVBR = ar.readInt32();
    r.m_nSampleRate = ar.readInt32();
    ar.readString(r.m_strKanal);
    r.m_nLaenge = ar.readInt32();
    ar.readString(r.m_strInterpret);
    ar.readString(r.m_strTitel);
    r.m_nTrack = ar.readInt32();
    ar.readString(r.m_strReserviert);
    ar.readString(r.m_strAlbum);
    r.m_nJahr = ar.readInt32();
    ar.readString(r.m_strGenre);
    ar.readString(r.m_strKommentar);
    ar.readString(r.m_strKomponist);
    ar.readString(r.m_strKodiertVon);
    ar.readString(r.m_strOrigInterpret);
    ar.readString(r.m_strURL);
    ar.readString(r.m_strRechtevermerk);
    ar.readString(r.m_strBewertung);
    ar.readString(r.m_strSuchbegriff);
    if (schema >= 3)
        ar.readString(r.m_strGuid);
    else
        r.m_strGuid = newGuidText();
    if (schema >= 5)
        r.m_wFlags = static_cast<uint16_t>(ar.readUInt16() | LD_SICHTBAR);
    if (schema >= 9) {
        r.m_dtDatei = ar.readDateTime();
        if (r.m_dtDatei.oleDate() == 0.0)
            r.m_dtDatei.setStatus(DateTime::Invalid);
    } else if (schema >= 6) {
        r.m_dtDatei = readCTime(ar);
    }
    if (schema >= 7)
        r.m_nSortNr = ar.readInt32();
    if (schema >= 8)
        ar.readString(r.m_strTempo);
    if (schema >= 10)
        r.m_dtListe = ar.readDateTime();
    else
        r.m_dtListe = listDate;
    if (schema >= 11) {
        ar.readString(r.m_strUser1);
        ar.readString(r.m_strUser2);
        ar.readString(r.m_strUser3);
    }
    if (schema >= 12)
        ar.readString(r.m_strAlbumzusatz);
    if (schema >= 13)
        ar.readString(r.m_strCoInterpret);
    r.setDateitypFromPath();
}

void writeListData(ArchiveWriter& ar, const CListData& r)
{
    ar.writeString(r.m_strDateiname);
    ar.writeInt32(r.m_nDateigroesse);
    ar.writeString(r.m_strVersion);
    ar.writeString(r.m_strLayer);
    ar.writeInt32(r.m_nBitRate);
    ar.writeInt32(r.m_bVBR);
    ar.writeInt32(r.m_nSampleRate);
    ar.writeString(r.m_strKanal);
    ar.writeInt32(r.m_nLaenge);
    ar.writeString(r.m_strInterpret);
    ar.writeString(r.m_strTitel);
    ar.writeInt32(r.m_nTrack);
    ar.writeString(r.m_strReserviert);
    ar.writeString(r.m_strAlbum);
    ar.writeInt32(r.m_nJahr);
    ar.writeString(r.m_strGenre);
    ar.writeString(r.m_strKommentar);
    ar.writeString(r.m_strKomponist);
    ar.writeString(r.m_strKodiertVon);
    ar.writeString(r.m_strOrigInterpret);
    ar.writeString(r.m_strURL);
    ar.writeString(r.m_strRechtevermerk);
    ar.writeString(r.m_strBewertung);
    ar.writeString(r.m_strSuchbegriff);
    ar.writeString(r.m_strGuid);
    ar.writeUInt16(r.m_wFlags);
    ar.writeDateTime(r.m_dtDatei);
    ar.writeInt32(r.m_nSortNr);
    ar.writeString(r.m_strTempo);
    ar.writeDateTime(r.m_dtListe);
    ar.writeString(r.m_strUser1);
    ar.writeString(r.m_strUser2);
    ar.writeString(r.m_strUser3);
    ar.writeString(r.m_strAlbumzusatz);
    ar.writeString(r.m_strCoInterpret);
}

} // namespace rh
