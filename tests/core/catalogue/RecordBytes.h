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
    b.str(r.m_strDateiname).i32(r.m_nDateigroesse).str(r.m_strVersion).str(r.m_strLayer);
    if (schema <= 3)
        b.str(old.dropped);
    b.i32(r.m_nBitRate);
    if (schema >= 4)
        b.i32(r.m_bVBR);
    b.i32(r.m_nSampleRate).str(r.m_strKanal).i32(r.m_nLaenge).str(r.m_strInterpret).str(r.m_strTitel);
    b.i32(r.m_nTrack).str(r.m_strReserviert).str(r.m_strAlbum).i32(r.m_nJahr);
    for (const std::string* s : {&r.m_strGenre, &r.m_strKommentar, &r.m_strKomponist, &r.m_strKodiertVon,
                                 &r.m_strOrigInterpret, &r.m_strURL, &r.m_strRechtevermerk, &r.m_strBewertung,
                                 &r.m_strSuchbegriff})
        b.str(*s);
    if (schema >= 3)
        b.str(r.m_strGuid);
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
        b.str(r.m_strTempo);
    if (schema >= 10)
        b.dateTime(r.m_dtListe.status(), r.m_dtListe.oleDate());
    if (schema >= 11)
        b.str(r.m_strUser1).str(r.m_strUser2).str(r.m_strUser3);
    if (schema >= 12)
        b.str(r.m_strAlbumzusatz);
    if (schema >= 13)
        b.str(r.m_strCoInterpret);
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
    r.m_strVersion = "MPEG 1";
    r.m_strLayer = "Layer III";
    r.m_nBitRate = 192;
    r.m_bVBR = 1;
    r.m_nSampleRate = 44100;
    r.m_strKanal = "Joint Stereo";
    r.m_nLaenge = 245;
    r.m_strInterpret = "Interpret";
    r.m_strTitel = "Titel";
    r.m_nTrack = 7;
    r.m_strReserviert = "reserviert";
    r.m_strAlbum = "Album";
    r.m_nJahr = 1999;
    r.m_strGenre = "Rock";
    r.m_strKommentar = "Kommentar";
    r.m_strKomponist = "Komponist";
    r.m_strKodiertVon = "LAME";
    r.m_strOrigInterpret = "Original";
    r.m_strURL = "http://example.org/";
    r.m_strRechtevermerk = "(c) 1999";
    r.m_strBewertung = "****";
    r.m_strSuchbegriff = "Such";
    r.m_strGuid = "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}";
    r.m_wFlags = LD_MARKIERT | LD_NAVIGATION;
    r.m_dtDatei = rh::DateTime(41000.75);
    r.m_nSortNr = 42;
    r.m_strTempo = "schnell";
    r.m_dtListe = rh::DateTime(41001.25);
    r.m_strUser1 = "Eins";
    r.m_strUser2 = "Zwei";
    r.m_strUser3 = "Drei";
    r.m_strAlbumzusatz = "Live";
    r.m_strCoInterpret = "Gast";
    return r;
}

} // namespace rhtest
