/*
 * Computes the collection figures in one pass over the rows. Each row's count and known seconds
 * are added into Acc accumulators by year, by text-pool id of genre and artist, by file type,
 * bit-rate band, length band and missing field. Afterwards the accumulators become StatsBucket
 * lists: years ascending, decades summed from the years, and genre and artist ids merged by
 * groupTexts into groups of equal upper-cased text before topTexts keeps the largest 20. The genre
 * and artist tables are indexed by TextPool id, sized to the pool at the start and grown by byId.
 */
#include "core/statistics/CollectionStats.h"

#include "core/base/Text.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/TextPool.h"
#include "core/statistics/BitRateBand.h"
#include "core/statistics/LengthBand.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace rh {
namespace {

// Years up to here are counted in a flat table; later ones (a date typed into the year
// field) in a map, which few rows reach.
constexpr int32_t kTableYears = 9999;

// Rows and playing time of one bucket. The caller already clamps unknown lengths to zero seconds.
struct Acc {
    int64_t rows = 0;
    int64_t seconds = 0;
    void add(int64_t s)
    {
        ++rows;
        seconds += s;
    }
    void add(const Acc& other)
    {
        rows += other.rows;
        seconds += other.seconds;
    }
};

// A text field counted by pool id; ids interned after the pass started grow the table.
Acc& byId(std::vector<Acc>& table, uint32_t id)
{
    // Grows the table to id + 1 so the id is a valid index, and new slots start at zero.
    if (id >= table.size())
        table.resize(static_cast<size_t>(id) + 1);
    return table[id];
}

StatsBucket bucket(StatsKind kind, int64_t key, std::string label, const Acc& acc)
{
    StatsBucket b;
    b.kind = kind;
    b.key = key;
    b.label = std::move(label);
    b.rows = acc.rows;
    b.seconds = acc.seconds;
    return b;
}

// One text group: the pool ids whose texts are equal in the search's upper case.
struct TextGroup {
    std::string folded;
    Acc acc;
    uint32_t shownId = 0; // the most frequent spelling
    int64_t shownRows = 0;
};

std::vector<TextGroup> groupTexts(const std::vector<Acc>& byPoolId)
{
    std::unordered_map<std::string, size_t> index;
    std::vector<TextGroup> groups;
    // Id 0 stands for no text, which the caller counts as a gap, so the scan starts at 1 and skips
    // ids that no row used.
    for (uint32_t id = 1; id < byPoolId.size(); ++id) {
        const Acc& a = byPoolId[id];
        if (a.rows == 0)
            continue;
        std::string folded = toUpperCodePage(TextPool::text(id));
        // The group's index is its position in groups, taken before a fresh group is appended.
        auto [it, fresh] = index.try_emplace(folded, groups.size());
        if (fresh)
            groups.push_back(TextGroup {std::move(folded), {}, 0, 0});
        TextGroup& g = groups[it->second];
        g.acc.add(a);
        // The spelling with the most rows is shown, and on a tie the byte-wise smaller text wins.
        // For example, "ROCK" and "Rock" with 5 rows each show "ROCK" as a group of 10.
        if (a.rows > g.shownRows || (a.rows == g.shownRows && TextPool::text(id) < TextPool::text(g.shownId))) {
            g.shownRows = a.rows;
            g.shownId = id;
        }
    }
    return groups;
}

// The top entries by `measure` (ties by the upper-cased text), then "andere" for the rest.
template <class Measure>
std::vector<StatsBucket> topTexts(std::vector<TextGroup> groups, StatsKind kind, Measure measure)
{
    // Sorts descending by the measure, and equal measures fall back to the folded text ascending,
    // so the order does not depend on pool ids.
    std::sort(groups.begin(), groups.end(), [&](const TextGroup& a, const TextGroup& b) {
        const int64_t ma = measure(a.acc), mb = measure(b.acc);
        return ma != mb ? ma > mb : a.folded < b.folded;
    });
    std::vector<StatsBucket> out;
    Acc rest;
    for (size_t i = 0; i < groups.size(); ++i) {
        // Entries from the 21st onward go into one sum. With 25 groups, 5 are merged into
        // "andere", which is left out when nothing remains.
        if (i >= CollectionStats::kTop) {
            rest.add(groups[i].acc);
            continue;
        }
        const std::string text(TextPool::text(groups[i].shownId));
        StatsBucket b = bucket(kind, 0, text, groups[i].acc);
        b.text = text;
        out.push_back(std::move(b));
    }
    if (rest.rows > 0) {
        StatsBucket b = bucket(kind, 0, "andere", rest);
        b.rest = true;
        out.push_back(std::move(b));
    }
    return out;
}

// 1990 gives "1990er".
std::string decadeLabel(int64_t first) { return std::to_string(first) + "er"; }

constexpr std::array<std::string_view, kStatsGapCount> kGapLabels {"ohne Jahr", "ohne Genre", "ohne Album",
                                                                   "ohne Interpret", "ohne Titel"};

} // namespace

std::string fileTypeName(int32_t dateityp)
{
    switch (dateityp) {
    case DATEITYP_WAV: return "WAV";
    case DATEITYP_MP3: return "MP3";
    case DATEITYP_MIDI: return "MIDI";
    case DATEITYP_WMA: return "WMA";
    case DATEITYP_M4A: return "M4A";
    case DATEITYP_FLAC: return "FLAC";
    case DATEITYP_OGG: return "Ogg Vorbis";
    case DATEITYP_OPUS: return "Opus";
    case DATEITYP_AIFF: return "AIFF";
    default: return "unbekannt";
    }
}

CollectionStats computeCollectionStats(std::span<CListData* const> rows)
{
    CollectionStats s;
    const uint32_t poolSize = TextPool::size();
    std::vector<Acc> genres(poolSize), artists(poolSize);
    std::vector<Acc> years(static_cast<size_t>(kTableYears) + 1);
    std::map<int32_t, Acc> laterYears;
    std::array<Acc, DATEITYP_LETZTER + 1> types {};
    std::array<Acc, kBitRateBandCount> bands {};
    std::array<Acc, kLengthBandCount> lengths {};
    std::array<Acc, kStatsGapCount> gaps {};
    int64_t rateSum = 0;

    for (const CListData* r : rows) {
        // An unknown length (-1) adds no seconds, but the row is still counted.
        const int64_t seconds = r->m_nLaenge > 0 ? r->m_nLaenge : 0;
        ++s.rows;
        s.seconds += seconds;
        if (r->m_nDateigroesse > 0)
            s.bytes += r->m_nDateigroesse;
        if (r->m_nBitRate > 0) {
            rateSum += r->m_nBitRate;
            ++s.rowsWithBitRate;
        }
        const int32_t year = r->m_nJahr;
        // Years up to kTableYears go in the flat table and larger ones in the ordered map.
        if (year <= 0)
            gaps[static_cast<size_t>(StatsGap::Jahr)].add(seconds);
        else if (year <= kTableYears)
            years[static_cast<size_t>(year)].add(seconds);
        else
            laterYears[year].add(seconds);

        const RecordTexts& texts = r->texts();
        if (const uint32_t id = texts.pooledId(ListText::Genre))
            byId(genres, id).add(seconds);
        else
            gaps[static_cast<size_t>(StatsGap::Genre)].add(seconds);
        if (const uint32_t id = texts.pooledId(ListText::Interpret))
            byId(artists, id).add(seconds);
        else
            gaps[static_cast<size_t>(StatsGap::Interpret)].add(seconds);
        // The album only feeds the gap count. The title gap is judged by the text itself, not by a
        // pool id.
        if (texts.pooledId(ListText::Album) == 0)
            gaps[static_cast<size_t>(StatsGap::Album)].add(seconds);
        if (r->titel().empty())
            gaps[static_cast<size_t>(StatsGap::Titel)].add(seconds);

        const int32_t typ = r->m_nDateityp;
        // A type outside 1 to DATEITYP_LETZTER is counted in slot 0.
        types[typ > 0 && typ <= DATEITYP_LETZTER ? static_cast<size_t>(typ) : 0].add(seconds);
        bands[static_cast<size_t>(bitRateBandOf(*r))].add(seconds);
        // The raw length is passed, not the clamped seconds, so -1 reaches the OhneAngabe band.
        lengths[static_cast<size_t>(lengthBandOf(r->m_nLaenge))].add(seconds);
    }

    if (s.rowsWithBitRate > 0)
        s.averageBitRate = static_cast<double>(rateSum) / static_cast<double>(s.rowsWithBitRate);

    std::map<int64_t, Acc> decades;
    const auto addYear = [&](int64_t year, const Acc& acc) {
        s.years.push_back(bucket(StatsKind::Jahr, year, std::to_string(year), acc));
        // Integer division floors to the decade: 1987 goes to 1980, and years 1 to 9 go to 0.
        decades[year / 10 * 10].add(acc);
    };
    // Table years come first and every map year exceeds them, so years and decades come out
    // ascending.
    for (int32_t y = 1; y <= kTableYears; ++y)
        if (years[static_cast<size_t>(y)].rows > 0)
            addYear(y, years[static_cast<size_t>(y)]);
    for (const auto& [y, acc] : laterYears)
        addYear(y, acc);
    for (const auto& [first, acc] : decades)
        s.decades.push_back(bucket(StatsKind::Jahrzehnt, first, decadeLabel(first), acc));

    s.genres = topTexts(groupTexts(genres), StatsKind::Genre, [](const Acc& a) { return a.rows; });
    std::vector<TextGroup> artistGroups = groupTexts(artists);
    // artistGroups is copied here and moved into the second call, because topTexts sorts its own
    // copy.
    s.artistsByRows = topTexts(artistGroups, StatsKind::Interpret, [](const Acc& a) { return a.rows; });
    s.artistsByTime = topTexts(std::move(artistGroups), StatsKind::Interpret, [](const Acc& a) { return a.seconds; });

    // Fixed display order, and a type with no rows gets no bucket.
    for (int32_t typ : {DATEITYP_MP3, DATEITYP_WAV, DATEITYP_MIDI, DATEITYP_WMA, DATEITYP_M4A, DATEITYP_FLAC,
                        DATEITYP_OGG, DATEITYP_OPUS, DATEITYP_AIFF, DATEITYP_UNBEKANNT})
        if (types[static_cast<size_t>(typ)].rows > 0)
            s.fileTypes.push_back(bucket(StatsKind::Dateityp, typ, fileTypeName(typ), types[static_cast<size_t>(typ)]));
    // Every band gets a bucket, empty ones too, keyed by its enum index.
    for (int i = 0; i < kBitRateBandCount; ++i)
        s.bitRates.push_back(bucket(StatsKind::BitRate, i, std::string(bitRateBandLabel(static_cast<BitRateBand>(i))),
                                    bands[static_cast<size_t>(i)]));
    for (int i = 0; i < kLengthBandCount; ++i)
        s.lengths.push_back(bucket(StatsKind::Laenge, i, std::string(lengthBandLabel(static_cast<LengthBand>(i))),
                                   lengths[static_cast<size_t>(i)]));
    for (int i = 0; i < kStatsGapCount; ++i)
        s.gaps.push_back(bucket(StatsKind::Luecke, i, std::string(kGapLabels[static_cast<size_t>(i)]),
                                gaps[static_cast<size_t>(i)]));
    return s;
}

} // namespace rh
