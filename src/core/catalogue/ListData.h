#pragma once
// One catalogue row: the description of one audio file (path, technical data, tag texts,
// the program's own fields and the state of the row). Texts are UTF-8.
#include "core/base/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Row state bits of m_wFlags. LD_MARKIERT is a hand-over bit: an operation sets it and the
// list moves it into its selection; saving sets it on the selected rows so the file
// remembers them.
constexpr uint16_t LD_MARKIERT = 0x0001;
constexpr uint16_t LD_SICHTBAR = 0x0002;   // displayed when the last search started
constexpr uint16_t LD_NAVIGATION = 0x0004; // navigation mark

// File types by extension (m_nDateityp).
enum : int32_t {
    DATEITYP_UNBEKANNT = 0,
    DATEITYP_WAV = 1,
    DATEITYP_MP3 = 2,
    DATEITYP_MIDI = 3,
    DATEITYP_WMA = 4,
    DATEITYP_M4A = 5,
};

// Column identifiers: every view, sort, export and settings key addresses a field by them.
enum : int {
    COL_KENNZEICHEN = 0,
    COL_TITEL = 1,
    COL_INTERPRET = 2,
    COL_ALBUM = 3,
    COL_GENRE = 4,
    COL_TRACK = 5,
    COL_JAHR = 6,
    COL_KOMMENTAR = 7,
    COL_SUCHBEGRIFF = 8,
    COL_DATEINAME = 9,
    COL_DATEIGROESSE = 10,
    COL_VERSION = 11,
    COL_LAYER = 12,
    COL_BITRATE = 13,
    COL_SAMPLERATE = 14,
    COL_KANAL = 15,
    COL_LAENGE = 16,
    COL_BEWERTUNG = 17,
    COL_SORTNR = 18,
    COL_TEMPO = 19,
    COL_VERZEICHNIS = 20,
    COL_DATUM_DATEI = 21,
    COL_DATUM_LISTE = 22,
    COL_PROJEKTDATEI = 23,
    COL_USER1 = 24,
    COL_USER2 = 25,
    COL_USER3 = 26,
    COL_ALBUMZUSATZ = 27,
    COL_COINTERPRET = 28,
    COL_ANZAHL = 29, // number of columns
};

class CListData {
public:
    // A new record: every default, a fresh GUID and the current time as list date.
    CListData();
    explicit CListData(std::string dateiname);

    // For readers that fill every stored field themselves: all defaults except that the
    // GUID stays empty and the list date is 0.0 (saves a random draw and a clock read per record).
    struct ForLoading {};
    explicit CListData(ForLoading) noexcept {}

    // Takes every field of `other` except the sort number, the GUID and the flags.
    void copyFrom(const CListData& other);

    bool isMarked() const { return (m_wFlags & LD_MARKIERT) != 0; }
    void setMarked(bool on) { setFlag(LD_MARKIERT, on); }
    bool isVisible() const { return (m_wFlags & LD_SICHTBAR) != 0; }
    void setVisible(bool on) { setFlag(LD_SICHTBAR, on); }
    bool hasNavigation() const { return (m_wFlags & LD_NAVIGATION) != 0; }
    void setNavigation(bool on) { setFlag(LD_NAVIGATION, on); }

    const rh::DateTime& dateDatei() const { return m_dtDatei; }
    void setDateDatei(const rh::DateTime& dt) { m_dtDatei = dt; }
    const rh::DateTime& dateListe() const { return m_dtListe; }
    void setDateListe(const rh::DateTime& dt) { m_dtListe = dt; }
    void touchListDate();

    int32_t dateityp() const { return m_nDateityp; }
    void setDateityp(int32_t typ) { m_nDateityp = typ; }
    // Sets m_nDateityp from the extension of m_strDateiname.
    void setDateitypFromPath() { m_nDateityp = dateitypOf(m_strDateiname); }
    // The file type of a path's extension, compared without regard to case.
    static int32_t dateitypOf(std::string_view path);
    // Image of the file-type icon in column 0, or -1 when the extension has none.
    static int iconIndexOf(std::string_view path);

    void setUser1(std::string_view text) { m_strUser1 = text; }
    void setUser2(std::string_view text) { m_strUser2 = text; }
    void setUser3(std::string_view text) { m_strUser3 = text; }
    void setAlbumzusatz(std::string_view text) { m_strAlbumzusatz = text; }
    void setCoInterpret(std::string_view text) { m_strCoInterpret = text; }
    void setProjektdatei(std::string_view text) { m_strProjektdatei = text; }

    bool operator==(const CListData&) const = default;

    std::string m_strDateiname;
    std::string m_strVersion;
    std::string m_strLayer;
    std::string m_strKanal;
    std::string m_strInterpret;
    std::string m_strTitel;
    std::string m_strReserviert; // stored, loaded and copied; never shown
    std::string m_strAlbum;
    std::string m_strGenre;
    std::string m_strKommentar;
    std::string m_strKomponist;
    std::string m_strKodiertVon;
    std::string m_strOrigInterpret;
    std::string m_strURL;
    std::string m_strRechtevermerk;
    std::string m_strBewertung;
    std::string m_strSuchbegriff;
    std::string m_strTempo;
    std::string m_strGuid;
    std::string m_strUser1;
    std::string m_strUser2;
    std::string m_strUser3;
    std::string m_strAlbumzusatz;
    std::string m_strCoInterpret;
    std::string m_strProjektdatei; // not stored: the project file the record was merged from

    rh::DateTime m_dtDatei;  // modification time of the file when last read
    rh::DateTime m_dtListe;  // last change of the record in the catalogue

    int32_t m_nDateigroesse = -1; // low 32 bits of the file size
    int32_t m_nBitRate = -1;      // kbit/s
    int32_t m_bVBR = 0;
    int32_t m_nSampleRate = -1;   // Hz
    int32_t m_nLaenge = -1;       // seconds
    int32_t m_nTrack = -1;
    int32_t m_nJahr = -1;
    int32_t m_nSortNr = -1;
    int32_t m_nDateityp = DATEITYP_UNBEKANNT; // not stored
    uint16_t m_wFlags = LD_SICHTBAR;

private:
    void setFlag(uint16_t bit, bool on)
    {
        m_wFlags = static_cast<uint16_t>(on ? (m_wFlags | bit) : (m_wFlags & ~bit));
    }
};
