#include "core/statistics/StatsCriteria.h"

#include "core/base/Format.h"
#include "core/catalogue/ListData.h"
#include "core/statistics/BitRateBand.h"

#include <algorithm>

namespace rh {
namespace {

constexpr int64_t kLastYear = 9999;

std::string yearText(int64_t year) { return format("%04d", static_cast<int>(year)); }

// A term the search compares in full ("…" = exactly this text, in any letter case).
std::string exactly(const std::string& text) { return "\"" + text + "\""; }

bool yearRange(SearchCriteria& c, int64_t von, int64_t bis)
{
    if (von < 1 || bis > kLastYear)
        return false;
    c.jahrVon = yearText(von);
    c.jahrBis = yearText(bis);
    return true;
}

void onlyType(SearchFileTypes& types, int64_t typ)
{
    // Only the one type; files of unknown type only when they are the type asked for.
    types = {false, false, false, false, false, false, false, false, false, false};
    types.unbekannt = typ == DATEITYP_UNBEKANNT;
    switch (typ) {
    case DATEITYP_WAV: types.wav = true; break;
    case DATEITYP_MP3: types.mp3 = true; break;
    case DATEITYP_MIDI: types.midi = true; break;
    case DATEITYP_WMA: types.wma = true; break;
    case DATEITYP_M4A: types.m4a = true; break;
    case DATEITYP_FLAC: types.flac = true; break;
    case DATEITYP_OGG: types.ogg = true; break;
    case DATEITYP_OPUS: types.opus = true; break;
    case DATEITYP_AIFF: types.aiff = true; break;
    default: break;
    }
}

void bitRate(SearchCriteria& c, BitRateBand band)
{
    if (band == BitRateBand::Vbr) {
        c.coding = AudioCoding::Vbr;
        return;
    }
    if (band == BitRateBand::Verlustfrei) {
        c.coding = AudioCoding::Verlustfrei;
        return;
    }
    c.coding = AudioCoding::Konstant;
    const BitRateRange range = bitRateRangeOf(band);
    if (range.von != -1)
        c.bitRateVon = std::to_string(range.von);
    if (range.bis != -1)
        c.bitRateBis = std::to_string(range.bis);
}

bool gap(SearchCriteria& c, StatsGap field)
{
    switch (field) {
    // Years of 0 and below count as missing; "bis 0000" finds them and the rows without one.
    case StatsGap::Jahr: c.jahrBis = "0000"; return true;
    // The genre is a drop-down criterion: one term, no [*LEER*]; an exact empty text instead.
    case StatsGap::Genre: c.genre = exactly(""); return true;
    case StatsGap::Album: c.album = "[*LEER*]"; return true;
    case StatsGap::Interpret: c.interpret = "[*LEER*]"; return true;
    case StatsGap::Titel: c.titel = "[*LEER*]"; return true;
    }
    return false;
}

} // namespace

std::optional<SearchCriteria> criteriaForBucket(const StatsBucket& b)
{
    if (b.rest)
        return std::nullopt;
    SearchCriteria c;
    c.scope = SearchScope::Displayed;
    bool ok = true;
    switch (b.kind) {
    case StatsKind::Jahr: ok = yearRange(c, b.key, b.key); break;
    case StatsKind::Jahrzehnt: ok = yearRange(c, std::max<int64_t>(b.key, 1), b.key + 9); break;
    case StatsKind::Genre: c.genre = exactly(b.text); break;
    case StatsKind::Dateityp: onlyType(c.fileTypes, b.key); break;
    case StatsKind::BitRate: bitRate(c, static_cast<BitRateBand>(b.key)); break;
    case StatsKind::Laenge: ok = false; break;
    // A text criterion splits at ";" and "+": such a name cannot be searched in full.
    case StatsKind::Interpret: ok = b.text.find_first_of(";+") == std::string::npos; c.interpret = exactly(b.text); break;
    case StatsKind::Luecke: ok = gap(c, static_cast<StatsGap>(b.key)); break;
    }
    if (!ok)
        return std::nullopt;
    return c;
}

} // namespace rh
