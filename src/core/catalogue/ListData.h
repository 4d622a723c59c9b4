#pragma once
// One catalogue row: the description of one audio file (path, technical data, tag texts,
// the program's own fields and the state of the row). Texts are UTF-8.
#include "core/base/DateTime.h"
#include "core/catalogue/ListText.h"
#include "core/catalogue/RecordTexts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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
    DATEITYP_FLAC = 6,
    DATEITYP_OGG = 7, // Ogg Vorbis (.ogg, .oga)
    DATEITYP_OPUS = 8,
    DATEITYP_AIFF = 9, // .aif, .aiff
    DATEITYP_LETZTER = DATEITYP_AIFF,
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
    explicit CListData(std::string_view dateiname);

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
    // Sets m_nDateityp from the extension of the file name.
    void setDateitypFromPath() { m_nDateityp = dateitypOf(dateiname()); }
    // The file type of a path's extension, compared without regard to case.
    static int32_t dateitypOf(std::string_view path);
    // Image of the file-type icon in column 0, or -1 when the extension has none.
    static int iconIndexOf(std::string_view path);

    // Text fields. A returned view stays valid until the record's next text change; a setter
    // may be handed a view of the same record's texts.
    std::string_view text(ListText f) const { return m_texts.get(f); }
    void setText(ListText f, std::string_view value) { m_texts.set(f, value); }
    // All texts at once (loading builds them in one go).
    const rh::RecordTexts& texts() const { return m_texts; }
    void setTexts(rh::RecordTexts texts) { m_texts = std::move(texts); }

    std::string_view dateiname() const { return text(ListText::Dateiname); }
    void setDateiname(std::string_view v) { setText(ListText::Dateiname, v); }
    std::string_view version() const { return text(ListText::Version); }
    void setVersion(std::string_view v) { setText(ListText::Version, v); }
    std::string_view layer() const { return text(ListText::Layer); }
    void setLayer(std::string_view v) { setText(ListText::Layer, v); }
    std::string_view kanal() const { return text(ListText::Kanal); }
    void setKanal(std::string_view v) { setText(ListText::Kanal, v); }
    std::string_view interpret() const { return text(ListText::Interpret); }
    void setInterpret(std::string_view v) { setText(ListText::Interpret, v); }
    std::string_view titel() const { return text(ListText::Titel); }
    void setTitel(std::string_view v) { setText(ListText::Titel, v); }
    std::string_view reserviert() const { return text(ListText::Reserviert); }
    void setReserviert(std::string_view v) { setText(ListText::Reserviert, v); }
    std::string_view album() const { return text(ListText::Album); }
    void setAlbum(std::string_view v) { setText(ListText::Album, v); }
    std::string_view genre() const { return text(ListText::Genre); }
    void setGenre(std::string_view v) { setText(ListText::Genre, v); }
    std::string_view kommentar() const { return text(ListText::Kommentar); }
    void setKommentar(std::string_view v) { setText(ListText::Kommentar, v); }
    std::string_view komponist() const { return text(ListText::Komponist); }
    void setKomponist(std::string_view v) { setText(ListText::Komponist, v); }
    std::string_view kodiertVon() const { return text(ListText::KodiertVon); }
    void setKodiertVon(std::string_view v) { setText(ListText::KodiertVon, v); }
    std::string_view origInterpret() const { return text(ListText::OrigInterpret); }
    void setOrigInterpret(std::string_view v) { setText(ListText::OrigInterpret, v); }
    std::string_view url() const { return text(ListText::Url); }
    void setUrl(std::string_view v) { setText(ListText::Url, v); }
    std::string_view rechtevermerk() const { return text(ListText::Rechtevermerk); }
    void setRechtevermerk(std::string_view v) { setText(ListText::Rechtevermerk, v); }
    std::string_view bewertung() const { return text(ListText::Bewertung); }
    void setBewertung(std::string_view v) { setText(ListText::Bewertung, v); }
    std::string_view suchbegriff() const { return text(ListText::Suchbegriff); }
    void setSuchbegriff(std::string_view v) { setText(ListText::Suchbegriff, v); }
    std::string_view tempo() const { return text(ListText::Tempo); }
    void setTempo(std::string_view v) { setText(ListText::Tempo, v); }
    std::string_view guid() const { return text(ListText::Guid); }
    void setGuid(std::string_view v) { setText(ListText::Guid, v); }
    std::string_view user1() const { return text(ListText::User1); }
    void setUser1(std::string_view v) { setText(ListText::User1, v); }
    std::string_view user2() const { return text(ListText::User2); }
    void setUser2(std::string_view v) { setText(ListText::User2, v); }
    std::string_view user3() const { return text(ListText::User3); }
    void setUser3(std::string_view v) { setText(ListText::User3, v); }
    std::string_view albumzusatz() const { return text(ListText::Albumzusatz); }
    void setAlbumzusatz(std::string_view v) { setText(ListText::Albumzusatz, v); }
    std::string_view coInterpret() const { return text(ListText::CoInterpret); }
    void setCoInterpret(std::string_view v) { setText(ListText::CoInterpret, v); }
    std::string_view projektdatei() const { return text(ListText::Projektdatei); }
    void setProjektdatei(std::string_view v) { setText(ListText::Projektdatei, v); }

    // Kept by the document that owns the record: whether it is one of the displayed rows.
    // Not stored, not copied, not compared.
    bool inDisplayedRows() const { return m_inDisplayedRows.on; }
    void setInDisplayedRows(bool on) { m_inDisplayedRows.on = on; }

    bool operator==(const CListData&) const = default;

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
    // Projektdatei is not stored: the project file the record was merged from. Reserviert is
    // stored, loaded and copied, never shown.
    rh::RecordTexts m_texts;

    struct OwnerBit {
        bool on = false;
        OwnerBit() = default;
        OwnerBit(const OwnerBit&) {}
        OwnerBit& operator=(const OwnerBit&) { return *this; }
        bool operator==(const OwnerBit&) const { return true; }
    };
    OwnerBit m_inDisplayedRows;

    void setFlag(uint16_t bit, bool on)
    {
        m_wFlags = static_cast<uint16_t>(on ? (m_wFlags | bit) : (m_wFlags & ~bit));
    }
};
