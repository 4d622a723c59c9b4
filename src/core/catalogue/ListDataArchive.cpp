/*
 * Converts one catalogue record between its stored field sequence and CListData. readListData
 * accepts schemas 1 to kListDataSchema, skips the field dropped in schema 4 and leaves fields
 * newer than the file at their defaults. It collects all texts in a RecordTexts::Builder and sets
 * them on the record once, at the end. writeListData always writes the full current layout, and
 * the ListDataReadState is reused across the records of one load.
 */
#include "core/catalogue/ListDataArchive.h"

#include "core/base/Guid.h"
#include "core/catalogue/ArchiveReader.h"
#include "core/catalogue/ArchiveWriter.h"

namespace rh {
namespace {

// Marker of a 64-bit C time in schemas 6 to 8.
constexpr uint32_t kTime64Marker = 0x8000000Au;

// A first word other than the marker is taken as signed 32-bit seconds, so 0xFFFFFFFF becomes -1;
// the marker means 64-bit seconds follow. A failed read gives a default DateTime rather than a
// time built from partial bytes.
DateTime readCTime(ArchiveReader& ar)
{
    const uint32_t first = ar.readUInt32();
    const int64_t seconds = first == kTime64Marker ? ar.readInt64() : static_cast<int32_t>(first);
    if (ar.failed())
        return DateTime();
    return DateTime::fromTimeT(static_cast<std::time_t>(seconds));
}

} // namespace

// 0 and negative schemas are rejected, as is any schema newer than the one this code writes.
bool isReadableListDataSchema(int schema)
{
    return schema >= 1 && schema <= kListDataSchema;
}

void readListData(ArchiveReader& ar, int schema, CListData& r, const DateTime& listDate, ListDataReadState& state)
{
    // The texts go straight from the file's bytes into the record's one block: plain ASCII
    // as it stands, shared fields by their pool id, the rest converted into the scratch
    // buffer (placed once every text is read, as the buffer may move while it grows).
    RecordTexts::Builder texts;
    // Offsets rather than views, because the scratch buffer may reallocate while later texts are
    // appended; kListTextCount entries suffice because each field is read at most once per record.
    struct Converted {
        ListText field;
        size_t offset;
        size_t size;
    };
    Converted converted[kListTextCount];
    size_t convertedCount = 0;
    state.scratch.clear();
    const auto read = [&](ListText field) {
        const ArchiveReader::RawString s = ar.readRawString();
        // Pooled fields keep only the shared cache's id; plain strings go in as their bytes, and
        // all others are converted to UTF-8 into scratch.
        if (isPooledListText(field)) {
            texts.pooled(field, state.shared.idOf(field, s));
        } else if (s.isPlain()) {
            texts.own(field, s.bytes());
        } else {
            const size_t offset = state.scratch.size();
            ArchiveReader::appendUtf8(state.scratch, s);
            converted[convertedCount++] = {field, offset, state.scratch.size() - offset};
        }
    };
    read(ListText::Dateiname);
    r.m_nDateigroesse = ar.readInt32();
    read(ListText::Version);
    read(ListText::Layer);
    if (schema <= 3)
        ar.readString(); // a field dropped with schema 4
    r.m_nBitRate = ar.readInt32();
    if (schema >= 4)
        r.m_bVBR = ar.readInt32();
    r.m_nSampleRate = ar.readInt32();
    read(ListText::Kanal);
    r.m_nLaenge = ar.readInt32();
    read(ListText::Interpret);
    read(ListText::Titel);
    r.m_nTrack = ar.readInt32();
    read(ListText::Reserviert);
    read(ListText::Album);
    r.m_nJahr = ar.readInt32();
    read(ListText::Genre);
    read(ListText::Kommentar);
    read(ListText::Komponist);
    read(ListText::KodiertVon);
    read(ListText::OrigInterpret);
    read(ListText::Url);
    read(ListText::Rechtevermerk);
    read(ListText::Bewertung);
    read(ListText::Suchbegriff);
    const std::string freshGuid = schema >= 3 ? std::string() : newGuidText();
    if (schema >= 3)
        read(ListText::Guid);
    else
        texts.own(ListText::Guid, freshGuid);
    // The visible bit is ORed in, so every record from schema 5 on loads visible whatever the file
    // says; older schemas keep the default flags.
    if (schema >= 5)
        r.m_wFlags = static_cast<uint16_t>(ar.readUInt16() | LD_SICHTBAR);
    if (schema >= 9) {
        r.m_dtDatei = ar.readDateTime();
        // An OLE date of 0.0 means there is no file date, so it is marked invalid.
        if (r.m_dtDatei.oleDate() == 0.0)
            r.m_dtDatei.setStatus(DateTime::Invalid);
    } else if (schema >= 6) {
        r.m_dtDatei = readCTime(ar);
    }
    if (schema >= 7)
        r.m_nSortNr = ar.readInt32();
    if (schema >= 8)
        read(ListText::Tempo);
    // Before schema 10 the caller's listDate is used; ProjectReader takes it once per load.
    if (schema >= 10)
        r.m_dtListe = ar.readDateTime();
    else
        r.m_dtListe = listDate;
    if (schema >= 11) {
        read(ListText::User1);
        read(ListText::User2);
        read(ListText::User3);
    }
    if (schema >= 12)
        read(ListText::Albumzusatz);
    if (schema >= 13)
        read(ListText::CoInterpret);
    // Converted texts are placed only now, once scratch has stopped growing.
    for (size_t i = 0; i < convertedCount; ++i)
        texts.own(converted[i].field, std::string_view(state.scratch).substr(converted[i].offset, converted[i].size));
    r.setTexts(texts.build());
    r.setDateitypFromPath();
}

// Writes every field unconditionally in schema 13 order; this sequence must stay in step with the
// order readListData follows for kListDataSchema.
void writeListData(ArchiveWriter& ar, const CListData& r)
{
    ar.writeString(r.dateiname());
    ar.writeInt32(r.m_nDateigroesse);
    ar.writeString(r.version());
    ar.writeString(r.layer());
    ar.writeInt32(r.m_nBitRate);
    ar.writeInt32(r.m_bVBR);
    ar.writeInt32(r.m_nSampleRate);
    ar.writeString(r.kanal());
    ar.writeInt32(r.m_nLaenge);
    ar.writeString(r.interpret());
    ar.writeString(r.titel());
    ar.writeInt32(r.m_nTrack);
    ar.writeString(r.reserviert());
    ar.writeString(r.album());
    ar.writeInt32(r.m_nJahr);
    ar.writeString(r.genre());
    ar.writeString(r.kommentar());
    ar.writeString(r.komponist());
    ar.writeString(r.kodiertVon());
    ar.writeString(r.origInterpret());
    ar.writeString(r.url());
    ar.writeString(r.rechtevermerk());
    ar.writeString(r.bewertung());
    ar.writeString(r.suchbegriff());
    ar.writeString(r.guid());
    ar.writeUInt16(r.m_wFlags);
    ar.writeDateTime(r.m_dtDatei);
    ar.writeInt32(r.m_nSortNr);
    ar.writeString(r.tempo());
    ar.writeDateTime(r.m_dtListe);
    ar.writeString(r.user1());
    ar.writeString(r.user2());
    ar.writeString(r.user3());
    ar.writeString(r.albumzusatz());
    ar.writeString(r.coInterpret());
}

} // namespace rh
