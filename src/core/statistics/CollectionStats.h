#pragma once
// The figures of a row set (the displayed rows, or a command's row scope), computed in one
// pass: totals, counts and playing time by year, decade, genre, file type, bit-rate band,
// length band and artist, and the rows that lack a year, genre, album, artist or title.
//
// Texts are grouped as the search compares them (the code page's upper case), so a click on
// a genre finds exactly the rows counted under it; a group shows its most frequent spelling.
// Years count from 1: a year of 0 or below (-1: none) is a gap.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CListData;

namespace rh {

enum class StatsKind : uint8_t { Jahr, Jahrzehnt, Genre, Dateityp, BitRate, Laenge, Interpret, Luecke };

// The fields whose gaps are counted.
enum class StatsGap : uint8_t { Jahr, Genre, Album, Interpret, Titel };
inline constexpr int kStatsGapCount = 5;

struct StatsBucket {
    StatsKind kind = StatsKind::Jahr;
    int64_t key = 0;       // year, first year of a decade, file type, band or gap (as a number)
    std::string text;      // the genre or artist as stored (most frequent spelling)
    std::string label;     // German text for tables and charts
    bool rest = false;     // "andere": everything after the top entries
    int64_t rows = 0;
    int64_t seconds = 0;   // playing time (known lengths only)
};

struct CollectionStats {
    static constexpr size_t kTop = 20;

    int64_t rows = 0;
    int64_t seconds = 0;        // sum of the known lengths
    int64_t bytes = 0;          // sum of the known file sizes
    int64_t rowsWithBitRate = 0;
    double averageBitRate = 0;  // kbit/s over the rows with a rate above 0; 0 without any

    std::vector<StatsBucket> years;         // ascending; rows with a year only
    std::vector<StatsBucket> decades;       // ascending; rows with a year only
    std::vector<StatsBucket> genres;        // top 20 by rows, then "andere"; rows with a genre only
    std::vector<StatsBucket> fileTypes;     // MP3, WAV, MIDI, WMA, M4A, FLAC, Ogg Vorbis, Opus, AIFF, unbekannt (present ones)
    std::vector<StatsBucket> bitRates;      // every band, in band order, also empty ones
    std::vector<StatsBucket> lengths;       // every band, in band order, also empty ones
    std::vector<StatsBucket> artistsByRows; // top 20, then "andere"; rows with an artist only
    std::vector<StatsBucket> artistsByTime; // top 20 by playing time, then "andere"
    std::vector<StatsBucket> gaps;          // one per StatsGap, in that order
};

CollectionStats computeCollectionStats(std::span<CListData* const> rows);

// The German name of a file type (DATEITYP_…): "MP3" … "M4A", "FLAC", "Ogg Vorbis", "Opus",
// "AIFF", "unbekannt".
std::string fileTypeName(int32_t dateityp);

} // namespace rh
