#pragma once
// Groups fingerprints of the same recording without comparing every one with every other:
// an index of item values finds the pairs that share sound at a common offset, and only
// those are compared bit by bit around that offset.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rh {

struct SoundMatchSettings {
    double maxBitErrorRate = 0.20;   // at most this share of differing bits at the best offset
    int minOverlapSeconds = 10;      // compared over at least this much sound (or 80 % of the shorter one)
    int maxLengthDifferenceSeconds = 5; // files whose lengths differ more are other recordings
};

struct SoundPrint {
    std::span<const uint32_t> items;
    int32_t durationMs = 0; // 0: unknown, not compared
};

// Groups of at least two indices into `prints` that sound alike, each in ascending order, the
// groups ordered by their first index.
std::vector<std::vector<size_t>> groupBySound(std::span<const SoundPrint> prints, const SoundMatchSettings& settings);

// Items per second of Chromaprint's default algorithm.
inline constexpr double kFingerprintItemsPerSecond = 11025.0 / 1365.0;

} // namespace rh
