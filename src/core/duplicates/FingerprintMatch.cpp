/*
 * Measures how alike two fingerprint item sequences are when one is shifted against the other.
 * compareFingerprintsAt counts the differing bits at one offset. bestFingerprintAlignment tries
 * every offset in the range and keeps the lowest rate among those with enough overlap.
 */
#include "core/duplicates/FingerprintMatch.h"

#include <algorithm>
#include <bit>

namespace rh {

FingerprintComparison compareFingerprintsAt(std::span<const uint32_t> a, std::span<const uint32_t> b, int offset)
{
    FingerprintComparison c;
    c.offset = offset;
    // a[i] against b[i + offset]
    const long from = std::max<long>(0, -static_cast<long>(offset));
    // For example, with sizes 10 and 8 and offset 3, i runs from 0 to 5 for an overlap of 5; with
    // offset -2, i runs from 2 to 10 for an overlap of 8.
    const long to = std::min<long>(static_cast<long>(a.size()), static_cast<long>(b.size()) - offset);
    if (to <= from)
        return c;
    uint64_t errors = 0;
    for (long i = from; i < to; ++i)
        errors += static_cast<uint64_t>(std::popcount(a[static_cast<size_t>(i)] ^ b[static_cast<size_t>(i + offset)]));
    c.overlap = static_cast<int>(to - from);
    // Each item has 32 bits, so the rate is the differing bits over all compared bits.
    c.bitErrorRate = static_cast<double>(errors) / (32.0 * c.overlap);
    return c;
}

FingerprintComparison bestFingerprintAlignment(std::span<const uint32_t> a, std::span<const uint32_t> b,
                                               int maxOffset, int minOverlap)
{
    // best starts at rate 1.0 and overlap 0. Because the comparison below is strict, equal rates
    // keep the most negative offset found first.
    FingerprintComparison best;
    for (int offset = -maxOffset; offset <= maxOffset; ++offset) {
        const FingerprintComparison c = compareFingerprintsAt(a, b, offset);
        // An overlap of at least one is always required, even when minOverlap is zero or negative,
        // so an empty comparison never wins.
        if (c.overlap >= std::max(minOverlap, 1) && c.bitErrorRate < best.bitErrorRate)
            best = c;
    }
    return best;
}

} // namespace rh
