#pragma once
// Hand-made record and project bytes of every schema, written from the layout table and
// not from the writer under test.
#include "ArchiveBytes.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"

namespace rhtest {

// What schemas other than 13 hold instead of the record's own fields.
struct OldFields {
    std::string dropped = "verworfen"; // schemas 1 to 3: a string that is read and thrown away
    bool time64 = true;                 // schemas 6 to 8: C time with the 64-bit marker
    int64_t cTime = 1331139899;         // seconds since 1970 (schemas 6 to 8)
};

// The fields of `r` as a record of `schema` (no object tag). Texts must be ASCII.
inline Bytes& appendRecord(Bytes& b, const CListData& r, int schema, const OldFields& old = {})
{
    b.str(r.dateiname()).i32(r.m_nDateigroesse).str(r.version()).str(r.layer());
    if (schema <= 3)
        b.str(old.dropped);
    b.i32(r.m_nBitRate);
    if (schema >= 4)
        b.i32(r.m_bVBR);
    b.i32(r.m_nSampleRate).str(r.kanal()).i32(r.m_nLaenge).str(r.interpret()).str(r.titel());
    b.i32(r.m_nTrack).str(r.reserviert()).str(r.album()).i32(r.m_nJahr);
    for (const std::string_view s : {r.genre(), r.kommentar(), r.komponist(), r.kodiertVon(), r.origInterpret(),
                                     r.url(), r.rechtevermerk(), r.bewertung(), r.suchbegriff()})
        b.str(s);
    if (schema >= 3)
        b.str(r.guid());
    if (schema >= 5)
        b.u16(r.m_wFlags);
    if (schema >= 9) {
        b.dateTime(r.m_dtDatei.status(), r.m_dtDatei.oleDate());
    } else if (schema >= 6) {
        if (old.time64)
            b.u32(0x8000000A).u64(static_cast<uint64_t>(old.cTime));
        else
            b.i32(static_cast<int32_t>(old.cTime));
    }
    if (schema >= 7)
        b.i32(r.m_nSortNr);
    if (schema >= 8)
        b.str(r.tempo());
    if (schema >= 10)
        b.dateTime(r.m_dtListe.status(), r.m_dtListe.oleDate());
    if (schema >= 11)
        b.str(r.user1()).str(r.user2()).str(r.user3());
    if (schema >= 12)
        b.str(r.albumzusatz());
    if (schema >= 13)
        b.str(r.coInterpret());
    return b;
}

// Version line, parameters of schema 3 and the record count line.
inline Bytes projectHeader(const CProjektData& params, int recordCount)
{
    Bytes b;
    b.line("2").newClass("CProjektData", 3).i32(static_cast<int32_t>(params.count()));
    for (size_t i = 0; i < params.count(); ++i)
        b.i32(params.isActive(i) ? 1 : 0).str(params.m_listAlt[i]).str(params.m_listNeu[i]);
    return b.line(std::to_string(recordCount));
}

// A record with every field set to a value of its own.
inline CListData sampleRecord(const std::string& path = "D:\\Musik\\Lied.M4A")
{
    CListData r(path);
    r.m_nDateigroesse = 4123456;
    r.setVersion("MPEG 1");
    r.setLayer("Layer III");
    r.m_nBitRate = 192;
    r.m_bVBR = 1;
    r.m_nSampleRate = 44100;
    r.setKanal("Joint Stereo");
    r.m_nLaenge = 245;
    r.setInterpret("Interpret");
    r.setTitel("Titel");
    r.m_nTrack = 7;
    r.setReserviert("reserviert");
    r.setAlbum("Album");
    r.m_nJahr = 1999;
    r.setGenre("Rock");
    r.setKommentar("Kommentar");
    r.setKomponist("Komponist");
    r.setKodiertVon("LAME");
    r.setOrigInterpret("Original");
    r.setUrl("http://example.org/");
    r.setRechtevermerk("(c) 1999");
    r.setBewertung("****");
    r.setSuchbegriff("Such");
    r.setGuid("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
    r.m_wFlags = LD_MARKIERT | LD_NAVIGATION;
    r.m_dtDatei = rh::DateTime(41000.75);
    r.m_nSortNr = 42;
    r.setTempo("schnell");
    r.m_dtListe = rh::DateTime(41001.25);
    r.setUser1("Eins");
    r.setUser2("Zwei");
    r.setUser3("Drei");
    r.setAlbumzusatz("Live");
    r.setCoInterpret("Gast");
    return r;
}

} // namespace rhtest
