#include "core/ordering/RecordCompare.h"

#include "core/base/PathText.h"
#include "core/base/Text.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace rh {
namespace {

// Relaxed: the sort runs on one thread; the counter is only read after it returns.
std::atomic<int64_t> g_sortLoops {0};

int sign(int64_t v) { return (v > 0) - (v < 0); }

int numeric(int32_t a, int32_t b) { return (a > b) - (a < b); }

int text(const std::string& a, const std::string& b) { return compareNoCaseAZ(a, b); }

std::string fileNameOf(const std::string& path)
{
    const SplitPath p = SplitPath::of(path);
    return p.name + p.ext;
}

std::string directoryOf(const std::string& path)
{
    const SplitPath p = SplitPath::of(path);
    return p.drive + p.dir;
}

// Not valid (invalid or null) before valid; not-valid dates equal among themselves. A rule
// where such a date is "smaller" from either side is no order and breaks any sort.
int date(const DateTime& a, const DateTime& b)
{
    if (a.isValid() != b.isValid())
        return a.isValid() ? 1 : -1;
    if (!a.isValid())
        return 0;
    return (a.oleDate() > b.oleDate()) - (a.oleDate() < b.oleDate());
}

} // namespace

int compareByColumn(const CListData& a, const CListData& b, int column)
{
    switch (static_cast<uint16_t>(column)) {
    case COL_KENNZEICHEN: return numeric(a.m_nDateityp, b.m_nDateityp);
    case COL_TITEL: return text(a.m_strTitel, b.m_strTitel);
    case COL_INTERPRET: return text(a.m_strInterpret, b.m_strInterpret);
    case COL_ALBUM: return text(a.m_strAlbum, b.m_strAlbum);
    case COL_GENRE: return text(a.m_strGenre, b.m_strGenre);
    case COL_TRACK: return numeric(a.m_nTrack, b.m_nTrack);
    case COL_JAHR: return numeric(a.m_nJahr, b.m_nJahr);
    case COL_KOMMENTAR: return text(a.m_strKommentar, b.m_strKommentar);
    case COL_SUCHBEGRIFF: return text(a.m_strSuchbegriff, b.m_strSuchbegriff);
    case COL_DATEINAME: return compareNoCaseAZ(fileNameOf(a.m_strDateiname), fileNameOf(b.m_strDateiname));
    case COL_DATEIGROESSE: return numeric(a.m_nDateigroesse, b.m_nDateigroesse);
    case COL_VERSION: return text(a.m_strVersion, b.m_strVersion);
    case COL_LAYER: return text(a.m_strLayer, b.m_strLayer);
    case COL_BITRATE: return numeric(a.m_nBitRate, b.m_nBitRate);
    case COL_SAMPLERATE: return numeric(a.m_nSampleRate, b.m_nSampleRate);
    case COL_KANAL: return text(a.m_strKanal, b.m_strKanal);
    case COL_LAENGE: return numeric(a.m_nLaenge, b.m_nLaenge);
    case COL_BEWERTUNG: return text(a.m_strBewertung, b.m_strBewertung);
    case COL_SORTNR: return numeric(a.m_nSortNr, b.m_nSortNr);
    case COL_TEMPO: return text(a.m_strTempo, b.m_strTempo);
    case COL_VERZEICHNIS: return compareNoCaseAZ(directoryOf(a.m_strDateiname), directoryOf(b.m_strDateiname));
    case COL_DATUM_DATEI: return date(a.m_dtDatei, b.m_dtDatei);
    case COL_DATUM_LISTE: return date(a.m_dtListe, b.m_dtListe);
    case COL_PROJEKTDATEI: return text(a.m_strProjektdatei, b.m_strProjektdatei);
    case COL_USER1: return text(a.m_strUser1, b.m_strUser1);
    case COL_USER2: return text(a.m_strUser2, b.m_strUser2);
    case COL_USER3: return text(a.m_strUser3, b.m_strUser3);
    case COL_ALBUMZUSATZ: return text(a.m_strAlbumzusatz, b.m_strAlbumzusatz);
    case COL_COINTERPRET: return text(a.m_strCoInterpret, b.m_strCoInterpret);
    default: return 0;
    }
}

int compareRecords(const CListData& a, const CListData& b, const COMPAREPARAMETER& param)
{
    // With no keys every pair is equal (the parameter's zeroed direction says so too).
    const int count = std::min<int>(param.m_nKeyCount, COMPAREPARAMETER::kMaxKeys);
    for (int k = std::max<int>(param.m_nCurrentKey, 0); k < count; ++k) {
        g_sortLoops.fetch_add(1, std::memory_order_relaxed);
        const int d = compareByColumn(a, b, param.m_nKeyColumn[k]);
        if (d != 0)
            return sign(d) * sign(static_cast<int16_t>(param.m_nKeyDirection[k]));
    }
    return 0;
}

int64_t sortLoopCount() { return g_sortLoops.load(std::memory_order_relaxed); }
void resetSortLoopCount() { g_sortLoops.store(0, std::memory_order_relaxed); }

} // namespace rh
