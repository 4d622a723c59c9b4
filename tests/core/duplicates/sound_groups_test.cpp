#include "core/duplicates/FingerprintMatch.h"
#include "core/duplicates/SoundGroups.h"

#include <gtest/gtest.h>

#include <random>

using namespace rh;

namespace {

std::vector<uint32_t> randomPrint(std::mt19937& rng, size_t n)
{
    std::vector<uint32_t> p(n);
    for (uint32_t& v : p)
        v = rng();
    return p;
}

// The same sound shifted by some items and with a share of its bits flipped (another encoding).
std::vector<uint32_t> otherEncoding(std::mt19937& rng, const std::vector<uint32_t>& p, int shift, double flip)
{
    std::vector<uint32_t> out(p.begin() + shift, p.end());
    std::bernoulli_distribution flipped(flip);
    for (uint32_t& v : out)
        for (int bit = 0; bit < 32; ++bit)
            if (flipped(rng))
                v ^= 1u << bit;
    return out;
}

TEST(FingerprintMatch, TheBestOffsetAndItsBitErrorRate)
{
    std::mt19937 rng(7);
    const auto a = randomPrint(rng, 300);
    const auto b = otherEncoding(rng, a, 5, 0.0);
    const FingerprintComparison c = bestFingerprintAlignment(a, b, 20, 50);
    EXPECT_EQ(c.offset, -5);
    EXPECT_EQ(c.bitErrorRate, 0.0);
    EXPECT_EQ(c.overlap, 295);
    EXPECT_NEAR(compareFingerprintsAt(a, randomPrint(rng, 300), 0).bitErrorRate, 0.5, 0.03);
}

// Prints of the same sound meet, shifted and noisy; unrelated ones and a noisier copy do not.
TEST(SoundGroups, GroupsTheSameSoundAndNothingElse)
{
    std::mt19937 rng(11);
    std::vector<std::vector<uint32_t>> prints;
    for (int song = 0; song < 200; ++song) {
        prints.push_back(randomPrint(rng, 900));
        if (song % 50 == 0) {
            prints.push_back(otherEncoding(rng, prints.back(), 3, 0.05));
            prints.push_back(otherEncoding(rng, prints[prints.size() - 2], 0, 0.02));
            prints.push_back(otherEncoding(rng, prints[prints.size() - 3], 1, 0.35)); // too far off
        }
    }
    std::vector<SoundPrint> sound;
    for (const auto& p : prints)
        sound.push_back({p, 0});
    const auto groups = groupBySound(sound, {});
    ASSERT_EQ(groups.size(), 4u);
    size_t first = 0;
    for (const auto& g : groups) {
        // The song, its two near copies; not the noisy one at +3.
        EXPECT_EQ(g, (std::vector<size_t> {g[0], g[0] + 1, g[0] + 2}));
        EXPECT_GE(g[0], first);
        first = g[0] + 4;
    }
}

// A recording of a few seconds has only some twenty items: each copy must still meet its original.
TEST(SoundGroups, ShortRecordingsMeetToo)
{
    std::mt19937 rng(13);
    std::vector<std::vector<uint32_t>> prints;
    for (int song = 0; song < 40; ++song) {
        prints.push_back(randomPrint(rng, 20));
        prints.push_back(otherEncoding(rng, prints.back(), 0, 0.01));
    }
    std::vector<SoundPrint> sound;
    for (const auto& p : prints)
        sound.push_back({p, 0});
    const auto groups = groupBySound(sound, {});
    ASSERT_EQ(groups.size(), 40u);
    for (const auto& g : groups)
        EXPECT_EQ(g, (std::vector<size_t> {g[0], g[0] + 1}));
}

TEST(SoundGroups, LengthsThatDifferTooMuchAreOtherRecordings)
{
    std::mt19937 rng(3);
    const auto a = randomPrint(rng, 500);
    const std::vector<SoundPrint> sound = {{a, 180000}, {a, 240000}, {a, 183000}};
    EXPECT_EQ(groupBySound(sound, {}), (std::vector<std::vector<size_t>> {{0, 2}}));
}

} // namespace
