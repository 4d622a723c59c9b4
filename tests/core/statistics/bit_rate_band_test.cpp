/*
 * Tests how a record's file type, codec name, bit rate and VBR flag choose its bit-rate band, and
 * how a length in seconds chooses a length band. FLAC, AIFF and WAV with a PCM or IEEE_FLOAT codec
 * are lossless even with a VBR flag. Otherwise a nonzero flag, including -1, gives Vbr whatever
 * the rate. The remaining rates fall into bands with inclusive upper edges 128, 192 and 256, and a
 * rate of 0 or -1 has no value.
 */
#include "core/catalogue/ListData.h"
#include "core/statistics/BitRateBand.h"
#include "core/statistics/LengthBand.h"

#include <gtest/gtest.h>

namespace {

using rh::BitRateBand;

TEST(BitRateBand, CodingFirstThenTheRate)
{
    struct Case {
        int32_t typ;
        const char* version;
        int32_t rate;
        int32_t vbr;
        BitRateBand band;
    };
    // Edges are tested on both sides: 128 is still Bis128 and 129 is already Bis192. MP3 with a
    // PCM codec name falls into Ueber256 by its rate, so only WAV reads the codec name this way.
    const Case cases[] = {
        {DATEITYP_MP3, "MPEG 1", 128, 0, BitRateBand::Bis128},
        {DATEITYP_MP3, "MPEG 1", 32, 0, BitRateBand::Bis128},
        {DATEITYP_MP3, "MPEG 1", 129, 0, BitRateBand::Bis192},
        {DATEITYP_MP3, "MPEG 1", 192, 0, BitRateBand::Bis192},
        {DATEITYP_MP3, "MPEG 1", 193, 0, BitRateBand::Bis256},
        {DATEITYP_MP3, "MPEG 1", 256, 0, BitRateBand::Bis256},
        {DATEITYP_MP3, "MPEG 1", 257, 0, BitRateBand::Ueber256},
        {DATEITYP_MP3, "MPEG 1", 0, 0, BitRateBand::OhneAngabe},
        {DATEITYP_MP3, "MPEG 1", 128, 1, BitRateBand::Vbr},     // VBR whatever the average rate
        {DATEITYP_MP3, "MPEG 1", -1, 1, BitRateBand::Vbr},
        {DATEITYP_M4A, "", 256, 1, BitRateBand::Vbr},
        {DATEITYP_WMA, "", 192, 0, BitRateBand::Bis192},
        {DATEITYP_WAV, "PCM", 1411, 0, BitRateBand::Verlustfrei},
        {DATEITYP_WAV, "IEEE_FLOAT", 2822, 0, BitRateBand::Verlustfrei},
        {DATEITYP_WAV, "PCM", 1411, 1, BitRateBand::Verlustfrei}, // a stray VBR flag does not make it lossy
        {DATEITYP_WAV, "IMA_ADPCM", 256, 0, BitRateBand::Bis256},  // compressed WAV counts by its rate
        {DATEITYP_WAV, "MPEGLAYER3", 128, 0, BitRateBand::Bis128},
        {DATEITYP_MP3, "PCM", 1411, 0, BitRateBand::Ueber256},     // the codec name alone is not enough
        {DATEITYP_MIDI, "MIDI", -1, 0, BitRateBand::OhneAngabe},
        {DATEITYP_FLAC, "FLAC", 900, 0, BitRateBand::Verlustfrei},
        {DATEITYP_AIFF, "AIFF", 1411, 0, BitRateBand::Verlustfrei},
        {DATEITYP_OGG, "Ogg Vorbis", 160, -1, BitRateBand::Vbr},
        {DATEITYP_OPUS, "Opus", 96, -1, BitRateBand::Vbr},
    };
    for (const Case& c : cases) {
        // Type, codec, rate and flag are set directly on the record, so each case controls exactly
        // these four inputs.
        CListData r(CListData::ForLoading {});
        r.m_nDateityp = c.typ;
        r.setVersion(c.version);
        r.m_nBitRate = c.rate;
        r.m_bVBR = c.vbr;
        EXPECT_EQ(rh::bitRateBandOf(r), c.band) << c.version << " " << c.rate << " vbr " << c.vbr;
    }
}

TEST(LengthBand, BandEdges)
{
    using rh::LengthBand;
    // Each length band includes its lower edge (60, 180, 300, 600 and 1200 s) and excludes its
    // upper one. Zero counts as under a minute, and -1 has no value.
    const std::pair<int32_t, LengthBand> cases[] = {
        {-1, LengthBand::OhneAngabe}, {0, LengthBand::Unter1},   {59, LengthBand::Unter1},
        {60, LengthBand::Bis3},       {179, LengthBand::Bis3},   {180, LengthBand::Bis5},
        {299, LengthBand::Bis5},      {300, LengthBand::Bis10},  {599, LengthBand::Bis10},
        {600, LengthBand::Bis20},     {1199, LengthBand::Bis20}, {1200, LengthBand::Ueber20},
    };
    for (const auto& [seconds, band] : cases)
        EXPECT_EQ(rh::lengthBandOf(seconds), band) << seconds;
}

} // namespace
