// The sort computes each row's keys once; its order must be exactly the order of the plain
// record comparison, for every kind of column and direction.
#include "core/base/Text.h"
#include "core/ordering/RecordCompare.h"
#include "core/ordering/RecordSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Mixed case, umlauts, code-page punctuation (ÿ/Ÿ, Œ), text beyond the code page, a raw
// invalid byte, and prefixes of each other.
const std::vector<std::string> kPieces = {"",   "a",  "A",  "b",  "Z",  "z",  "ä",  "Ä",  "ß",   "é",     "ÿ",
                                          "Ÿ",  "Œ",  "€",  "Ж",  "日", "🎵", "\xFF", "\x80", " ", "1",  "~",
                                          "_",  "ab", "AB", "Ab"};

std::string randomText(std::mt19937& rng)
{
    std::string s;
    const int n = static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i)
        s += kPieces[rng() % kPieces.size()];
    return s;
}

std::unique_ptr<CListData> randomRecord(std::mt19937& rng)
{
    auto r = std::make_unique<CListData>(CListData::ForLoading {});
    r->setTitel(randomText(rng));
    r->setGenre(randomText(rng));
    r->setInterpret(randomText(rng));
    r->m_nJahr = rng() % 3 == 0 ? -1 : static_cast<int>(1990 + rng() % 5);
    r->m_nTrack = static_cast<int>(rng() % 4) - 1;
    r->setDateiname((rng() % 2 ? "C:\\" : "/m/") + randomText(rng) + (rng() % 2 ? "\\" : "/") + randomText(rng) + ".mp3");
    const auto status = rng() % 4 == 0 ? rh::DateTime::Invalid : (rng() % 5 == 0 ? rh::DateTime::Null : rh::DateTime::Valid);
    r->m_dtDatei = rh::DateTime(static_cast<double>(rng() % 7), status);
    r->m_nSortNr = static_cast<int>(rng() % 1000);
    return r;
}

TEST(KeyedSort, TextKeysOrderBytewiseAsTheComparison)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string a = randomText(rng);
        const std::string b = randomText(rng);
        const int plain = rh::compareNoCaseAZ(a, b);
        const int keyed = rh::sortKeyNoCaseAZ(a).compare(rh::sortKeyNoCaseAZ(b));
        ASSERT_EQ((plain > 0) - (plain < 0), (keyed > 0) - (keyed < 0)) << '"' << a << "\" vs \"" << b << '"';
    }
}

TEST(KeyedSort, GivesTheOrderOfThePlainComparison)
{
    std::mt19937 rng(2024);
    std::vector<std::unique_ptr<CListData>> records;
    std::vector<CListData*> rows;
    for (int i = 0; i < 4000; ++i) {
        records.push_back(randomRecord(rng));
        rows.push_back(records.back().get());
        if (i % 10 == 0) { // exact duplicates of an earlier row
            records.push_back(std::make_unique<CListData>(CListData::ForLoading {}));
            records.back()->copyFrom(*rows[rng() % rows.size()]);
            rows.push_back(records.back().get());
        }
    }
    struct KeySet {
        std::vector<std::pair<int, int>> keys; // column, direction
        int currentKey = 0;
    };
    const std::vector<KeySet> keySets = {
        {{{COL_TITEL, 1}}},
        {{{COL_TITEL, -1}}},
        {{{COL_GENRE, 1}, {COL_JAHR, -1}, {COL_TITEL, 1}}},
        {{{COL_DATUM_DATEI, -1}, {COL_TRACK, 1}}},
        {{{COL_VERZEICHNIS, 1}, {COL_DATEINAME, -1}}},
        {{{COL_INTERPRET, 0}, {COL_TITEL, 1}}},             // a zero direction makes differing rows equal
        {{{0x10000 + COL_TITEL, 1}, {40, 1}, {COL_JAHR, 1}}}, // high bits ignored, unknown column equal
        {{{COL_GENRE, 1}, {COL_TITEL, -1}, {COL_JAHR, 1}, {COL_TRACK, -1}, {COL_SORTNR, 1}}},
        {{{COL_GENRE, 1}, {COL_TITEL, 1}}, 1},                // the sort starts at the current key
    };
    for (const KeySet& set : keySets) {
        COMPAREPARAMETER param;
        for (const auto& [column, direction] : set.keys)
            param.addKey(column, direction);
        param.m_nCurrentKey = set.currentKey;
        SCOPED_TRACE(testing::PrintToString(set.keys));

        std::vector<CListData*> expected = rows;
        rh::resetSortLoopCount();
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const CListData* a, const CListData* b) { return rh::compareRecords(*a, *b, param) < 0; });
        const int64_t plainComparisons = rh::sortLoopCount();

        std::vector<CListData*> sorted = rows;
        rh::sortRecords(sorted, param);
        EXPECT_TRUE(sorted == expected);
        EXPECT_EQ(rh::sortLoopCount(), plainComparisons); // the same comparisons, counted the same way
    }
}

// Long lists build their keys and sort on several threads. The titles share their first key
// bytes: past the sixteen bytes of the prefix, up to its end (a whole key decides there), or
// with a zero byte, which the prefix's padding cannot tell from a shorter key.
TEST(KeyedSort, LongListsKeepTheOrderOfThePlainComparison)
{
    std::mt19937 rng(99);
    std::vector<std::unique_ptr<CListData>> records;
    std::vector<CListData*> rows;
    for (int i = 0; i < 150000; ++i) {
        auto r = std::make_unique<CListData>(CListData::ForLoading {});
        static const std::string kBeginnings[] = {"Gemeinsamer Anfang ", "Anfang 12345678", std::string("Null\0", 5)};
        r->setTitel(kBeginnings[i % 3] + randomText(rng));
        r->setGenre(randomText(rng));
        r->m_nJahr = static_cast<int>(rng() % 30);
        rows.push_back(r.get());
        records.push_back(std::move(r));
    }
    for (const auto& keys : {std::vector<std::pair<int, int>> {{COL_TITEL, 1}, {COL_JAHR, -1}},
                             std::vector<std::pair<int, int>> {{COL_JAHR, -1}, {COL_GENRE, 1}},
                             std::vector<std::pair<int, int>> {{COL_TITEL, -1}}}) {
        COMPAREPARAMETER param;
        for (const auto& [column, direction] : keys)
            param.addKey(column, direction);
        std::vector<CListData*> expected = rows;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const CListData* a, const CListData* b) { return rh::compareRecords(*a, *b, param) < 0; });
        std::vector<CListData*> sorted = rows;
        rh::sortRecords(sorted, param);
        EXPECT_TRUE(sorted == expected) << keys.front().first;
    }
}

} // namespace
