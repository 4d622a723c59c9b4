#include "core/duplicates/SoundGroups.h"

#include "core/duplicates/FingerprintMatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>

namespace rh {
namespace {

// Only about every fourth value goes into the index, chosen by the value itself: two prints of
// the same sound keep the same values, so their pairs still meet, at a quarter of the work.
bool indexed(uint32_t v) { return ((v * 0x9E3779B1u) >> 30) == 0; }
// Short prints have every value indexed: a quarter of a few seconds of sound is too few to meet.
constexpr size_t kIndexAllBelow = 240;
// A value this common (silence, a steady tone) tells nothing about which prints belong together.
constexpr size_t kMostPerValue = 48;
// Shared values at one offset before a pair is compared at all.
constexpr uint32_t kMinVotes = 3;
// Offsets are packed into 22 bits, prints into 21 bits each.
constexpr int kOffsetBias = 1 << 21;
constexpr size_t kMostPrints = size_t(1) << 21;

struct Posting {
    uint32_t value;
    uint32_t print;
    int32_t pos;
    bool operator<(const Posting& o) const
    {
        return value != o.value ? value < o.value : print != o.print ? print < o.print : pos < o.pos;
    }
};

class Parents {
public:
    explicit Parents(size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), size_t(0)); }
    size_t root(size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(size_t a, size_t b) { m_parent[root(a)] = root(b); }

private:
    std::vector<size_t> m_parent;
};

std::vector<Posting> postingsOf(std::span<const SoundPrint> prints)
{
    std::vector<Posting> postings;
    for (size_t p = 0; p < prints.size(); ++p)
        for (size_t i = 0; i < prints[p].items.size(); ++i)
            if (prints[p].items.size() < kIndexAllBelow || indexed(prints[p].items[i]))
                postings.push_back({prints[p].items[i], static_cast<uint32_t>(p), static_cast<int32_t>(i)});
    std::sort(postings.begin(), postings.end());
    return postings;
}

// One packed (print a, print b, offset) for every two postings of a value in two prints.
std::vector<uint64_t> votesOf(const std::vector<Posting>& postings)
{
    std::vector<uint64_t> votes;
    for (size_t from = 0; from < postings.size();) {
        size_t to = from + 1;
        while (to < postings.size() && postings[to].value == postings[from].value)
            ++to;
        if (to - from <= kMostPerValue)
            for (size_t i = from; i < to; ++i)
                for (size_t j = i + 1; j < to; ++j) {
                    if (postings[i].print == postings[j].print)
                        continue;
                    const int offset = postings[j].pos - postings[i].pos;
                    if (std::abs(offset) >= kOffsetBias)
                        continue;
                    votes.push_back(uint64_t(postings[i].print) << 43 | uint64_t(postings[j].print) << 22
                                    | uint64_t(offset + kOffsetBias));
                }
        from = to;
    }
    std::sort(votes.begin(), votes.end());
    return votes;
}

bool lengthsFit(const SoundPrint& a, const SoundPrint& b, const SoundMatchSettings& s)
{
    if (a.durationMs <= 0 || b.durationMs <= 0)
        return true;
    return std::abs(int64_t(a.durationMs) - b.durationMs) <= int64_t(s.maxLengthDifferenceSeconds) * 1000;
}

bool sameRecording(const SoundPrint& a, const SoundPrint& b, int offset, const SoundMatchSettings& s)
{
    if (!lengthsFit(a, b, s))
        return false;
    const int shorter = static_cast<int>(std::min(a.items.size(), b.items.size()));
    const int wanted = static_cast<int>(std::lround(s.minOverlapSeconds * kFingerprintItemsPerSecond));
    const int minOverlap = std::max(1, std::min(wanted, shorter * 4 / 5));
    for (int d : {0, -1, 1}) {
        const FingerprintComparison c = compareFingerprintsAt(a.items, b.items, offset + d);
        if (c.overlap >= minOverlap && c.bitErrorRate <= s.maxBitErrorRate)
            return true;
    }
    return false;
}

} // namespace

std::vector<std::vector<size_t>> groupBySound(std::span<const SoundPrint> prints, const SoundMatchSettings& settings)
{
    if (prints.size() < 2 || prints.size() > kMostPrints)
        return {};
    const std::vector<uint64_t> votes = votesOf(postingsOf(prints));
    Parents parents(prints.size());
    // Runs of equal votes are one (pair, offset); the runs of one pair lie together.
    for (size_t from = 0; from < votes.size();) {
        const uint64_t pair = votes[from] >> 22;
        uint32_t bestCount = 0;
        uint64_t bestOffset = 0;
        size_t to = from;
        while (to < votes.size() && votes[to] >> 22 == pair) {
            size_t run = to + 1;
            while (run < votes.size() && votes[run] == votes[to])
                ++run;
            if (run - to > bestCount) {
                bestCount = static_cast<uint32_t>(run - to);
                bestOffset = votes[to] & ((uint64_t(1) << 22) - 1);
            }
            to = run;
        }
        from = to;
        const size_t a = pair >> 21, b = pair & ((uint64_t(1) << 21) - 1);
        if (bestCount < kMinVotes || parents.root(a) == parents.root(b))
            continue;
        if (sameRecording(prints[a], prints[b], static_cast<int>(bestOffset) - kOffsetBias, settings))
            parents.join(a, b);
    }
    std::map<size_t, std::vector<size_t>> byRoot;
    for (size_t i = 0; i < prints.size(); ++i)
        byRoot[parents.root(i)].push_back(i);
    std::vector<std::vector<size_t>> groups;
    for (auto& [root, members] : byRoot)
        if (members.size() >= 2)
            groups.push_back(std::move(members));
    std::sort(groups.begin(), groups.end());
    return groups;
}

} // namespace rh
