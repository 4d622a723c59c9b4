#pragma once
// How alike two acoustic fingerprints are: the share of differing bits over the items that lie
// on each other when one is shifted against the other (the same recording from two encodings
// may start a few items apart).
#include <cstdint>
#include <span>

namespace rh {

struct FingerprintComparison {
    double bitErrorRate = 1.0; // 0 = the same items, about 0.5 = unrelated sound
    int offset = 0;            // b's item i + offset lies under a's item i
    int overlap = 0;           // items compared
};

// The comparison at one offset.
FingerprintComparison compareFingerprintsAt(std::span<const uint32_t> a, std::span<const uint32_t> b, int offset);

// The best comparison over the offsets in [-maxOffset, maxOffset] that leave at least
// `minOverlap` items on each other (overlap 0 when none does).
FingerprintComparison bestFingerprintAlignment(std::span<const uint32_t> a, std::span<const uint32_t> b,
                                               int maxOffset, int minOverlap);

} // namespace rh
