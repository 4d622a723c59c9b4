/*
 * Tests the bit-rate range and the audio coding criteria of RecordMatcher, including how they
 * combine with OR. track builds a record from a rate, a VBR flag, a file type and a version text,
 * with a fixed title.
 */
#include "core/search/RecordMatcher.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rh::AudioCoding;
using rh::RecordMatcher;
using rh::SearchCriteria;

CListData track(int32_t rate, int32_t vbr = 0, int32_t typ = DATEITYP_MP3, const char* version = "MPEG 1")
{
    CListData r(CListData::ForLoading {});
    r.m_nBitRate = rate;
    r.m_bVBR = vbr;
    r.m_nDateityp = typ;
    r.setVersion(version);
    r.setTitel("Lied");
    return r;
}

TEST(BitRateCriterion, RangeAndCoding)
{
    struct Case {
        const char* von;
        const char* bis;
        std::optional<AudioCoding> coding;
        CListData record;
        bool matches;
    };
    // Both bounds are inclusive: 129 to 192 accepts 160 and 192 and rejects 128. A record with
    // rate -1 passes a "bis" bound but fails a "von" bound. Verlustfrei matches a WAV file with
    // "PCM" but not one with "IMA_ADPCM". Konstant rejects a VBR record, and it also rejects a
    // lossless PCM file whose rate 1411 passes the "von" bound of 257.
    const Case cases[] = {
        {"129", "192", std::nullopt, track(160), true},
        {"129", "192", std::nullopt, track(128), false},
        {"129", "192", std::nullopt, track(192), true},
        {"", "0", std::nullopt, track(-1), true},        // no rate passes a "bis" bound …
        {"1", "", std::nullopt, track(-1), false},       // … and fails a "von" bound, as years do
        {"", "", AudioCoding::Vbr, track(128, 1), true},
        {"", "", AudioCoding::Vbr, track(128), false},
        {"129", "", AudioCoding::Konstant, track(160, 1), false},
        {"", "", AudioCoding::Verlustfrei, track(1411, 0, DATEITYP_WAV, "PCM"), true},
        {"", "", AudioCoding::Verlustfrei, track(256, 0, DATEITYP_WAV, "IMA_ADPCM"), false},
        {"257", "", AudioCoding::Konstant, track(1411, 0, DATEITYP_WAV, "PCM"), false},
    };
    for (const Case& c : cases) {
        SearchCriteria criteria;
        criteria.bitRateVon = c.von;
        criteria.bitRateBis = c.bis;
        criteria.coding = c.coding;
        EXPECT_EQ(RecordMatcher(criteria).matches(c.record), c.matches)
            << c.von << "-" << c.bis << " rate " << c.record.m_nBitRate;
    }
}

// Coding counts as a criterion of its own, so together with the title it makes two and OR takes
// effect. Without oder, both must match.
TEST(BitRateCriterion, CountsForOrLikeTheOtherCriteria)
{
    SearchCriteria c;
    c.titel = "nichts";
    c.coding = AudioCoding::Vbr;
    c.oder = true;
    const RecordMatcher m(c);
    EXPECT_TRUE(m.linksWithOr());
    EXPECT_TRUE(m.matches(track(192, 1)));  // the title fails, the coding matches
    EXPECT_FALSE(m.matches(track(192, 0)));
    c.oder = false;
    EXPECT_FALSE(RecordMatcher(c).matches(track(192, 1)));
}

} // namespace
