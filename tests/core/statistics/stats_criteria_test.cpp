/*
 * Checks that criteriaForBucket turns a statistics bucket into search criteria which, run by the
 * document's search, show exactly that bucket's rows. The fixture fills a document with 700
 * records, hides every seventeenth and computes the statistics from the rows still shown. inBucket
 * decides membership from the fields alone, and its result is compared with the search result.
 * Buckets that no search can single out get no criteria: length bands, the genre rest, a
 * five-digit year and an artist containing '+'.
 */
#include "core/document/RillenhofDoc.h"
#include "core/statistics/BitRateBand.h"
#include "core/statistics/StatsCriteria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using rh::StatsBucket;
using rh::StatsKind;

// ASCII upper-casing with std::toupper, enough for the fixture's texts, which hold no umlauts.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A project whose fields repeat with coprime periods, so every bucket mixes with every other;
// the rows i % 17 == 0 are not displayed and must never come back through a bucket.
class StatsCriteriaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Years include 0 and -1 for the gap bucket and 7 as an odd but counted year. Genres and
        // artists come in case variants and contain the query characters '+' and ';'.
        const int years[] = {1965, 1969, 1970, 1988, 1999, 2000, 2013, 0, -1, 7, 1989};
        const char* genres[] = {"Rock", "rock", "Hard Rock", "", "Jazz", "Pop", "Rock & Roll"};
        const char* artists[] = {"Nena", "NENA", "", "Simon + Garfunkel", "Kraftwerk", "Nenas Band", "AC;DC", "Abba", "x"};
        const char* exts[] = {".mp3", ".wav", ".mid", ".wma", ".m4a", ".aac"};
        const int rates[] = {-1, 0, 96, 128, 160, 192, 224, 256, 320, 1411};
        for (int i = 0; i < 700; ++i) {
            auto r = std::make_unique<CListData>(CListData::ForLoading {});
            // The type comes from the extension, with the six extensions taken in turn.
            r->setDateiname("/musik/" + std::to_string(i) + exts[i % 6]);
            r->setDateitypFromPath();
            // Every fourth row claims a PCM codec, so WAV rows split between lossless and banded
            // by rate.
            r->setVersion(i % 4 == 1 ? "PCM" : "IMA_ADPCM");
            r->m_nJahr = years[i % 11];
            r->setGenre(genres[i % 7]);
            r->setInterpret(artists[i % 9]);
            r->m_nBitRate = rates[i % 10];
            r->m_bVBR = i % 13 == 0;
            // This gives lengths of -1, 99, 199, 299 and 399 s.
            r->m_nLaenge = (i % 5) * 100 - 1;
            // Every eighth row lacks an album and rows 3, 13, 23 and so on lack a title, which
            // fills those gap buckets.
            if (i % 8 != 0)
                r->setAlbum("Album " + std::to_string(i % 3));
            if (i % 10 != 3)
                r->setTitel("Titel");
            // appendRecord takes ownership and returns the stored pointer, which base keeps only
            // for rows that stay displayed.
            CListData* added = doc.appendRecord(std::move(r));
            if (i % 17 != 0)
                base.push_back(added);
        }
        showBase();
    }

    void showBase()
    {
        // All rows are shown first and then every row outside base is hidden, so each search
        // starts from the same displayed set. The assertion confirms the count.
        doc.showAllRows();
        for (int i = 0; i < doc.recordCount(); ++i)
            if (std::find(base.begin(), base.end(), doc.recordAt(i)) == base.end())
                doc.setDisplayed(doc.recordAt(i), false);
        ASSERT_EQ(doc.displayedCount(), static_cast<int>(base.size()));
    }

    // Whether a row belongs to a bucket, decided from the fields alone.
    static bool inBucket(const CListData& r, const StatsBucket& b)
    {
        switch (b.kind) {
        case StatsKind::Jahr: return r.m_nJahr == b.key;
        // Decades exist only for years above 0, as in the statistics, so 0 and -1 match none.
        case StatsKind::Jahrzehnt: return r.m_nJahr > 0 && r.m_nJahr / 10 * 10 == b.key;
        case StatsKind::Genre: return !r.genre().empty() && upper(r.genre()) == upper(b.text);
        case StatsKind::Dateityp: return r.m_nDateityp == b.key;
        case StatsKind::BitRate: return static_cast<int64_t>(rh::bitRateBandOf(r)) == b.key;
        case StatsKind::Interpret: return !r.interpret().empty() && upper(r.interpret()) == upper(b.text);
        // No length band can be searched, so no row may match one.
        case StatsKind::Laenge: return false;
        case StatsKind::Luecke:
            switch (static_cast<rh::StatsGap>(b.key)) {
            case rh::StatsGap::Jahr: return r.m_nJahr <= 0;
            case rh::StatsGap::Genre: return r.genre().empty();
            case rh::StatsGap::Album: return r.album().empty();
            case rh::StatsGap::Interpret: return r.interpret().empty();
            case rh::StatsGap::Titel: return r.titel().empty();
            }
        }
        return false;
    }

    rh::CRillenhofDoc doc;
    std::vector<CListData*> base;
};

TEST_F(StatsCriteriaTest, EveryBucketSearchShowsExactlyItsRows)
{
    const rh::CollectionStats s = rh::computeCollectionStats(base);
    int searched = 0;
    // Lengths are left out on purpose, since criteriaForBucket gives them no criteria.
    for (const auto* list : {&s.years, &s.decades, &s.genres, &s.fileTypes, &s.bitRates, &s.artistsByRows, &s.gaps}) {
        for (const StatsBucket& b : *list) {
            const auto criteria = rh::criteriaForBucket(b);
            if (!criteria)
                continue;
            ++searched;
            // The displayed set is restored before every search because the search changes which
            // rows are displayed.
            showBase();
            // The search must return false; the label names the bucket that failed.
            ASSERT_FALSE(doc.search(*criteria)) << b.label;
            std::set<const CListData*> shown(doc.displayedRows().begin(), doc.displayedRows().end());
            std::set<const CListData*> wanted;
            for (const CListData* r : base)
                if (inBucket(*r, b))
                    wanted.insert(r);
            // Comparing sets of pointers ignores order, and a hidden row brought back by the
            // search would show up as extra.
            EXPECT_EQ(shown, wanted) << b.label;
            EXPECT_EQ(static_cast<int64_t>(shown.size()), b.rows) << b.label;
        }
    }
    // More than 40 buckets must actually be searched, so skipping buckets cannot make the test
    // pass.
    EXPECT_GT(searched, 40);
}

TEST_F(StatsCriteriaTest, BucketsNoSearchCanSingleOut)
{
    const rh::CollectionStats s = rh::computeCollectionStats(base);
    for (const StatsBucket& b : s.lengths)
        EXPECT_FALSE(rh::criteriaForBucket(b)) << b.label;
    StatsBucket rest;
    rest.kind = StatsKind::Genre;
    rest.rest = true;
    EXPECT_FALSE(rh::criteriaForBucket(rest));
    StatsBucket far;
    far.kind = StatsKind::Jahr;
    // A five-digit year gets no criteria, although years such as 7 do get a bucket and a search.
    far.key = 12345;
    EXPECT_FALSE(rh::criteriaForBucket(far));
    StatsBucket split;
    split.kind = StatsKind::Interpret;
    // An artist containing '+' gets no criteria, since '+' joins terms in a query.
    split.text = "Simon + Garfunkel";
    EXPECT_FALSE(rh::criteriaForBucket(split));
}

TEST_F(StatsCriteriaTest, DecadeCriteriaAreWhatTheDialogTakes)
{
    StatsBucket decade;
    decade.kind = StatsKind::Jahrzehnt;
    decade.key = 1980;
    // Decade 1980 turns into the year range 1980 to 1989 on the displayed rows, and
    // checkSearchCriteria must find nothing to reject.
    const auto c = rh::criteriaForBucket(decade);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->jahrVon, "1980");
    EXPECT_EQ(c->jahrBis, "1989");
    EXPECT_EQ(c->scope, rh::SearchScope::Displayed);
    EXPECT_FALSE(rh::checkSearchCriteria(*c));
}

} // namespace
