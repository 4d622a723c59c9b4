// The sort's case folding against the C library's strcasecmp (reference), and the code-page
// conversion against a plain copy (reference).
#include "core/base/Text.h"

#include <benchmark/benchmark.h>
#include <strings.h>

#include <string>
#include <vector>

namespace {

// Builds 1000 titles, two of every three the German one with an umlaut (i % 3 non-zero); the
// suffix i * 7919 % 1000 runs through each of 0..999 once, as 919 and 1000 share no factor (i = 1
// gives 919, i = 2 gives 838), so neighbours differ in their number.
std::vector<std::string> sampleTitles()
{
    std::vector<std::string> v;
    for (int i = 0; i < 1000; ++i)
        v.push_back((i % 3 ? "Die Ärzte - Schrei nach Liebe " : "The Beatles - Yesterday ") + std::to_string(i * 7919 % 1000));
    return v;
}

void BM_Reference_strcasecmp(benchmark::State& state)
{
    const auto titles = sampleTitles();
    // Each title against the one before it: 999 comparisons per iteration, with the result kept
    // alive so the call is not dropped.
    for (auto _ : state)
        for (size_t i = 1; i < titles.size(); ++i)
            benchmark::DoNotOptimize(strcasecmp(titles[i - 1].c_str(), titles[i].c_str()));
}
BENCHMARK(BM_Reference_strcasecmp);

void BM_compareNoCaseAZ(benchmark::State& state)
{
    const auto titles = sampleTitles();
    for (auto _ : state)
        for (size_t i = 1; i < titles.size(); ++i)
            benchmark::DoNotOptimize(rh::compareNoCaseAZ(titles[i - 1], titles[i]));
}
BENCHMARK(BM_compareNoCaseAZ);

void BM_Reference_copy(benchmark::State& state)
{
    const auto titles = sampleTitles();
    // Only allocates and copies each string, the cost any conversion that returns a new string
    // pays at least.
    for (auto _ : state)
        for (const auto& t : titles)
            benchmark::DoNotOptimize(std::string(t));
}
BENCHMARK(BM_Reference_copy);

void BM_utf8ToCp1252(benchmark::State& state)
{
    const auto titles = sampleTitles();
    for (auto _ : state)
        for (const auto& t : titles)
            benchmark::DoNotOptimize(rh::utf8ToCp1252(t));
}
BENCHMARK(BM_utf8ToCp1252);

} // namespace
