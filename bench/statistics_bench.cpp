// The figures of the statistics window over 100,000 and 1,000,000 rows (the aim: 1,000,000
// rows in at most 150 ms).
//
// Reference measured in the same run: one plain pass over the same rows that sums the
// playing time (the least any pass over the records costs: one pointer and one field each).
// Counters: ms (our time), reference_ms and ratio_to_reference.
//
// Run: rillenhof_bench --benchmark_filter=Stats
#include "SyntheticProject.h"
#include "core/statistics/CollectionStats.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Project {
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> rows;
};

// One row set per size, made once; 2,000 artists and 60 genres as in a large collection.
const Project& project(int n)
{
    static std::map<int, std::unique_ptr<Project>> made;
    auto& p = made[n];
    if (!p) {
        p = std::make_unique<Project>();
        std::mt19937 rng(7);
        p->owned.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            auto r = std::make_unique<CListData>(CListData::ForLoading {});
            r->setInterpret("Interpret " + std::to_string(rng() % 2000));
            r->setGenre(rng() % 9 ? "Genre " + std::to_string(rng() % 60) : std::string());
            r->setAlbum(rng() % 7 ? "Album " + std::to_string(rng() % 20000) : std::string());
            r->setTitel(rhbench::words(rng, 2));
            r->m_nJahr = rng() % 10 ? static_cast<int32_t>(1950 + rng() % 75) : -1;
            r->m_nDateityp = rng() % 5 ? DATEITYP_MP3 : DATEITYP_WAV;
            r->setVersion(r->m_nDateityp == DATEITYP_WAV ? "PCM" : "MPEG 1");
            r->m_nBitRate = static_cast<int32_t>(64 + 32 * (rng() % 9));
            r->m_bVBR = static_cast<int32_t>(rng() % 4 == 0);
            r->m_nLaenge = static_cast<int32_t>(rng() % 900);
            r->m_nDateigroesse = static_cast<int32_t>(rng() % 20000000);
            p->rows.push_back(r.get());
            p->owned.push_back(std::move(r));
        }
    }
    return *p;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void StatsCollection(benchmark::State& state)
{
    const std::vector<CListData*>& rows = project(static_cast<int>(state.range(0))).rows;
    double ours = 0, reference = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const rh::CollectionStats s = rh::computeCollectionStats(rows);
        const double ms = msSince(start);
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
        benchmark::DoNotOptimize(s.rows);

        start = Clock::now();
        int64_t seconds = 0;
        for (const CListData* r : rows)
            seconds += r->m_nLaenge;
        reference += msSince(start);
        benchmark::DoNotOptimize(seconds);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours / n;
    state.counters["reference_ms"] = reference / n;
    state.counters["ratio_to_reference"] = ours / reference;
}

BENCHMARK(StatsCollection)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
