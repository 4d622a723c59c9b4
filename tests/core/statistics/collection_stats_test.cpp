/*
 * Tests computeCollectionStats, which reads a list of record pointers and sums rows, playing
 * seconds and bytes. These go into buckets by year, decade, genre, file type, bit-rate band,
 * length band and artist, plus gap buckets that count rows lacking a field. Rows owns the records
 * and passes their pointers on, and expectBuckets compares label, rows and seconds of each bucket
 * in order. Cases cover spellings that differ only in case, the top-twenty cut with a rest bucket,
 * the order of buckets, negative values left out of sums, and empty input.
 */
#include "core/catalogue/ListData.h"
#include "core/statistics/CollectionStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using rh::CollectionStats;
using rh::StatsBucket;

// Records made by the tests; the span of pointers is what the statistics read.
struct Rows {
    // owned keeps the records alive while rows holds the raw pointers the statistics read. add
    // grows both together, so index i names the same record in each.
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> rows;

    CListData& add()
    {
        owned.push_back(std::make_unique<CListData>(CListData::ForLoading {}));
        rows.push_back(owned.back().get());
        return *owned.back();
    }
    CollectionStats stats() const { return rh::computeCollectionStats(rows); }
};

struct Expected {
    std::string label;
    int64_t rows;
    int64_t seconds;
};

void expectBuckets(const std::vector<StatsBucket>& got, const std::vector<Expected>& want, const char* what)
{
    // Sizes are asserted first so that the loop never reads past either list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].label, want[i].label) << what << " " << i;
        EXPECT_EQ(got[i].rows, want[i].rows) << what << " " << want[i].label;
        EXPECT_EQ(got[i].seconds, want[i].seconds) << what << " " << want[i].label;
    }
}

TEST(CollectionStats, YearsDecadesAndRowsWithoutYear)
{
    // year → rows; every row plays 100 s. 0 and below are no year; 5 and 12345 are odd but years.
    const std::pair<int, int> years[] = {{1969, 3}, {1970, 2}, {1979, 1}, {1999, 4}, {2000, 5},
                                         {5, 1},    {0, 2},    {-1, 3},   {-7, 1},   {12345, 1}};
    Rows set;
    for (const auto& [year, count] : years)
        for (int i = 0; i < count; ++i) {
            CListData& r = set.add();
            r.m_nJahr = year;
            r.m_nLaenge = 100;
        }
    const CollectionStats s = set.stats();
    // Only years above 0 get a bucket, sorted by number; the odd years 5 and 12345 are kept.
    expectBuckets(s.years,
                  {{"5", 1, 100}, {"1969", 3, 300}, {"1970", 2, 200}, {"1979", 1, 100}, {"1999", 4, 400},
                   {"2000", 5, 500}, {"12345", 1, 100}},
                  "years");
    // A decade is the year / 10 * 10, labelled with "er". 1970 and 1979 share 1970er (3 rows), 5
    // lands in 0er and 12345 in 12340er.
    expectBuckets(s.decades,
                  {{"0er", 1, 100}, {"1960er", 3, 300}, {"1970er", 3, 300}, {"1990er", 4, 400}, {"2000er", 5, 500},
                   {"12340er", 1, 100}},
                  "decades");
    // key holds the decade as a number; index 1 is the bucket after 0er.
    EXPECT_EQ(s.decades[1].key, 1960);
    const StatsBucket& noYear = s.gaps[static_cast<size_t>(rh::StatsGap::Jahr)];
    EXPECT_EQ(noYear.label, "ohne Jahr");
    // Year 0 (two rows), -1 (three) and -7 (one) give 2 + 3 + 1 = 6 rows without a year.
    EXPECT_EQ(noYear.rows, 6);
    // The totals count all 23 rows at 100 s each, including the rows without a year.
    EXPECT_EQ(s.rows, 23);
    EXPECT_EQ(s.seconds, 2300);
}

TEST(CollectionStats, TopTwentyGenresThenTheRest)
{
    Rows set;
    const auto addGenre = [&](const std::string& genre, int count) {
        for (int i = 0; i < count; ++i)
            set.add().setGenre(genre);
    };
    // G01 … G25 with 39 … 15 rows; "Rock" in three spellings is one genre of 42 rows, shown
    // as its most frequent spelling; seven rows have none.
    for (int k = 1; k <= 25; ++k)
        addGenre((k < 10 ? "G0" : "G") + std::to_string(k), 40 - k);
    // The three spellings of Rock add up to 12 + 29 + 1 = 42 rows under one genre, labelled "Rock"
    // because that spelling has the most rows (29).
    addGenre("rock", 12);
    addGenre("Rock", 29);
    addGenre("ROCK", 1);
    addGenre("", 7);

    const CollectionStats s = set.stats();
    // The 25 G genres plus Rock make 26 genres. The top 20 are kept and the other six fold into
    // one rest bucket, giving 21. The seven empty genres go to the gap bucket, not into the list.
    ASSERT_EQ(s.genres.size(), 21u);
    // Rock's 42 rows lead G01's 39, so Rock takes place 0.
    EXPECT_EQ(s.genres[0].label, "Rock");
    EXPECT_EQ(s.genres[0].text, "Rock");
    EXPECT_EQ(s.genres[0].rows, 42);
    for (int k = 1; k <= 19; ++k) {
        EXPECT_EQ(s.genres[static_cast<size_t>(k)].label, (k < 10 ? "G0" : "G") + std::to_string(k));
        EXPECT_EQ(s.genres[static_cast<size_t>(k)].rows, 40 - k);
        EXPECT_FALSE(s.genres[static_cast<size_t>(k)].rest);
    }
    const StatsBucket& rest = s.genres.back();
    EXPECT_TRUE(rest.rest);
    EXPECT_EQ(rest.label, "andere");
    // G20 to G25 are the six genres below the top twenty.
    EXPECT_EQ(rest.rows, 20 + 19 + 18 + 17 + 16 + 15); // G20 … G25
    EXPECT_EQ(s.gaps[static_cast<size_t>(rh::StatsGap::Genre)].rows, 7);
}

TEST(CollectionStats, NoRestWithTwentyGenresOrFewer)
{
    Rows set;
    for (int k = 0; k < 20; ++k)
        set.add().setGenre("Genre " + std::to_string(k));
    const CollectionStats s = set.stats();
    ASSERT_EQ(s.genres.size(), 20u);
    EXPECT_FALSE(s.genres.back().rest);
    // With twenty genres or fewer the list ends without a rest bucket.
    EXPECT_EQ(s.genres.front().label, "Genre 0"); // equal counts: in text order
}

TEST(CollectionStats, TotalsTypesBandsAndArtists)
{
    Rows set;
    struct Row {
        const char* artist;
        int32_t typ;
        const char* version;
        int32_t rate;
        int32_t vbr;
        int32_t seconds;
        int32_t bytes;
    };
    const Row rows[] = {
        {"Nena", DATEITYP_MP3, "MPEG 1", 128, 0, 60, 1000},
        {"nena", DATEITYP_MP3, "MPEG 1", 192, 1, 60, 2000},
        {"Nena", DATEITYP_MP3, "MPEG 1", 320, 0, 60, -1},
        {"Kraftwerk", DATEITYP_WAV, "PCM", 1411, 0, 1000, 3000},
        {"Kraftwerk", DATEITYP_WAV, "IMA_ADPCM", 256, 0, 1000, 4000},
        {"", DATEITYP_MIDI, "MIDI", -1, 0, -1, 500},
        {"", DATEITYP_UNBEKANNT, "", -1, 0, 30, 0},
        {"Nena", DATEITYP_M4A, "", 0, 0, 61, 100},
    };
    for (const Row& row : rows) {
        CListData& r = set.add();
        r.setInterpret(row.artist);
        r.m_nDateityp = row.typ;
        r.setVersion(row.version);
        r.m_nBitRate = row.rate;
        r.m_bVBR = row.vbr;
        r.m_nLaenge = row.seconds;
        r.m_nDateigroesse = row.bytes;
    }
    const CollectionStats s = set.stats();
    EXPECT_EQ(s.rows, 8);
    // The MIDI row's length of -1 adds nothing: 3 * 60 + 2 * 1000 + 30 + 61 = 2271.
    EXPECT_EQ(s.seconds, 60 * 3 + 2000 + 30 + 61);
    // The -1 size of the third Nena row adds nothing, and 0 adds nothing either.
    EXPECT_EQ(s.bytes, 1000 + 2000 + 3000 + 4000 + 500 + 100);
    // Only rates above 0 count toward the average. The MIDI and unknown rows have -1 and the M4A
    // row has 0, which leaves five rows.
    EXPECT_EQ(s.rowsWithBitRate, 5);
    EXPECT_DOUBLE_EQ(s.averageBitRate, (128 + 192 + 320 + 1411 + 256) / 5.0);

    // Types are listed in type order with unbekannt last, not by count. MIDI shows 0 s because its
    // length is -1.
    expectBuckets(s.fileTypes, {{"MP3", 3, 180}, {"WAV", 2, 2000}, {"MIDI", 1, 0}, {"M4A", 1, 61}, {"unbekannt", 1, 30}},
                  "types");
    // All seven bit-rate bands appear, even when empty. ohne Angabe takes MIDI, the unknown type
    // and M4A with rate 0: 0 + 30 + 61 = 91 s.
    expectBuckets(s.bitRates,
                  {{"≤ 128 kbit/s", 1, 60}, {"129–192 kbit/s", 0, 0}, {"193–256 kbit/s", 1, 1000}, {"> 256 kbit/s", 1, 60},
                   {"VBR", 1, 60}, {"verlustfrei", 1, 1000}, {"ohne Angabe", 3, 91}},
                  "bit rates");
    // The three 60 s rows and the 61 s row make the 1–3 min band (4 rows, 241 s). The 1000 s WAV
    // rows fall into 10–20 min, and the -1 s row has no length.
    expectBuckets(s.lengths,
                  {{"unter 1 min", 1, 30}, {"1–3 min", 4, 241}, {"3–5 min", 0, 0}, {"5–10 min", 0, 0},
                   {"10–20 min", 2, 2000}, {"ab 20 min", 0, 0}, {"ohne Angabe", 1, 0}},
                  "lengths");
    // By rows Nena leads (4 in two spellings), by playing time Kraftwerk.
    expectBuckets(s.artistsByRows, {{"Nena", 4, 241}, {"Kraftwerk", 2, 2000}}, "artists by rows");
    // Sorted by seconds instead of rows, Kraftwerk's 2000 s come before Nena's 241 s.
    expectBuckets(s.artistsByTime, {{"Kraftwerk", 2, 2000}, {"Nena", 4, 241}}, "artists by time");
    // Two rows have an empty artist. No row sets an album or title, so all eight lack both.
    EXPECT_EQ(s.gaps[static_cast<size_t>(rh::StatsGap::Interpret)].rows, 2);
    EXPECT_EQ(s.gaps[static_cast<size_t>(rh::StatsGap::Album)].rows, 8);
    EXPECT_EQ(s.gaps[static_cast<size_t>(rh::StatsGap::Titel)].rows, 8);
}

// The newer types have buckets of their own, after the five old ones and before "unbekannt".
TEST(CollectionStats, NewerFileTypesAfterTheOldOnes)
{
    Rows set;
    for (const int32_t typ : {DATEITYP_AIFF, DATEITYP_OPUS, DATEITYP_OGG, DATEITYP_FLAC, DATEITYP_FLAC, DATEITYP_MP3,
                              DATEITYP_UNBEKANNT}) {
        CListData& r = set.add();
        r.m_nDateityp = typ;
        r.m_nLaenge = 10;
    }
    // FLAC's two rows sum to 20 s. The order follows the types, not the input order or the counts.
    expectBuckets(set.stats().fileTypes,
                  {{"MP3", 1, 10}, {"FLAC", 2, 20}, {"Ogg Vorbis", 1, 10}, {"Opus", 1, 10}, {"AIFF", 1, 10},
                   {"unbekannt", 1, 10}},
                  "types");
}

TEST(CollectionStats, NoRowsGiveZerosAndEmptyLists)
{
    // With no rows the average is 0.0, and there are no year, genre or type buckets. The seven
    // bit-rate bands and the five gap buckets are still present.
    const CollectionStats s = rh::computeCollectionStats({});
    EXPECT_EQ(s.rows, 0);
    EXPECT_EQ(s.averageBitRate, 0.0);
    EXPECT_TRUE(s.years.empty());
    EXPECT_TRUE(s.genres.empty());
    EXPECT_TRUE(s.fileTypes.empty());
    EXPECT_EQ(s.bitRates.size(), 7u);
    EXPECT_EQ(s.gaps.size(), 5u);
}

} // namespace
