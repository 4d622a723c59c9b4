// Sorting, searching and removing duplicates on synthetic projects of 100,000 and
// 1,000,000 records.
//
// References measured in the same run:
//   sorts:   std::stable_sort of precomputed keys (what a sort costs without the rules)
//   search:  a plain substring scan over the same three fields
//   dedupe:  inserting the same paths into an unordered_set
// Counters: ms (our time) and ratio_to_reference.
//
// Run: rillenhof_bench --benchmark_filter=Doc
#include "core/document/RillenhofDoc.h"
#include "core/ordering/RecordSort.h"
#include "core/search/RecordMatcher.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <unordered_set>

namespace {

using Clock = std::chrono::steady_clock;

// Titles join two of these words, so a project has at most 18 × 18 distinct titles and most titles
// repeat, which gives the title sort many equal keys to keep in order.
const char* const kWords[] = {"Liebe", "Nacht", "Sommer", "Straße", "Herz", "Blue", "Moon", "Rain", "Zeit",
                              "Reise", "Licht", "Traum", "Fire", "Walzer", "Sinfonie", "Regen", "Wind", "Äpfel"};
const char* const kGenres[] = {"Rock", "Pop", "Klassik", "Jazz", "Electronic", "Schlager", "Hard Rock"};

// Every field comes from `rng` in a fixed order, so the same seed rebuilds the same records;
// DocRemoveDuplicates relies on this to get an identical project each iteration.
std::unique_ptr<CListData> makeRecord(std::mt19937& rng, int i)
{
    auto r = std::make_unique<CListData>(CListData::ForLoading {});
    r->setTitel(std::string(kWords[rng() % std::size(kWords)]) + " " + kWords[rng() % std::size(kWords)]);
    r->setInterpret(kWords[rng() % std::size(kWords)]);
    r->setGenre(kGenres[rng() % std::size(kGenres)]);
    // One record in ten has year -1 and the rest 1950 to 2024; on the -1 branch the second draw is
    // skipped, so later records shift in the random sequence.
    r->m_nJahr = (rng() % 10 == 0) ? -1 : static_cast<int>(1950 + rng() % 75);
    // about one row in twenty repeats an earlier file
    const int file = (rng() % 20 == 0 && i > 0) ? static_cast<int>(rng() % i) : i;
    // The path depends only on `file`, so a repeated file gives exactly the same string, for
    // example file 1500 gives "C:\Musik\Ordner503\Lied 1500.mp3".
    r->setDateiname("C:\\Musik\\Ordner" + std::to_string(file % 997) + "\\Lied " + std::to_string(file) + ".mp3");
    r->m_nDateityp = DATEITYP_MP3;
    return r;
}

// One project per size, made once.
rh::CRillenhofDoc& project(int n)
{
    // Kept for the life of the process and keyed by size, so each size is built on its first use
    // and shared by every later benchmark with that argument.
    static std::map<int, std::unique_ptr<rh::CRillenhofDoc>> docs;
    auto& doc = docs[n];
    if (!doc) {
        doc = std::make_unique<rh::CRillenhofDoc>();
        // The draws for record i do not depend on n, so the 100,000-row project equals the first
        // 100,000 rows of the 1,000,000-row one.
        std::mt19937 rng(42);
        for (int i = 0; i < n; ++i)
            doc->setDisplayed(doc->appendRecord(makeRecord(rng, i)), true);
    }
    return *doc;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename Key>
double referenceSortMs(const std::vector<CListData*>& rows, Key key)
{
    using K = decltype(key(*rows[0]));
    // The keys are computed before the clock starts, so the reference times only std::stable_sort.
    std::vector<std::pair<K, CListData*>> keyed;
    keyed.reserve(rows.size());
    for (CListData* r : rows)
        keyed.emplace_back(key(*r), r);
    const auto start = Clock::now();
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(keyed.data());
    return msSince(start);
}

template <typename Key>
void runSort(benchmark::State& state, const COMPAREPARAMETER& param, Key key)
{
    const std::vector<CListData*>& shown = project(static_cast<int>(state.range(0))).displayedRows();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        // Copies the displayed order each iteration, so every sort starts from the insertion order
        // and not from the previous iteration's sorted result.
        std::vector<CListData*> rows = shown;
        const auto start = Clock::now();
        rh::sortRecords(rows, param);
        const double ms = msSince(start);
        // With UseManualTime, only the sortRecords time counts as the iteration's time; the
        // reference is summed on its own.
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
        reference += referenceSortMs(shown, key);
    }
    state.counters["ms"] = ours / static_cast<double>(state.iterations());
    // The ratio compares sums over all iterations, for example 300 ms ours against 100 ms
    // reference gives 3.
    state.counters["ratio_to_reference"] = ours / reference;
}

void DocSortTitle(benchmark::State& state)
{
    COMPAREPARAMETER p;
    p.addKey(COL_TITEL, 1);
    runSort(state, p, [](const CListData& r) { return std::string(r.titel()); });
}

void DocSortYear(benchmark::State& state)
{
    COMPAREPARAMETER p;
    p.addKey(COL_JAHR, 1);
    runSort(state, p, [](const CListData& r) { return r.m_nJahr; });
}

void DocSortGenreYear(benchmark::State& state)
{
    COMPAREPARAMETER p;
    p.addKey(COL_GENRE, 1);
    p.addKey(COL_JAHR, -1);
    // The reference negates the year so that an ascending sort puts later years first within each
    // genre.
    runSort(state, p, [](const CListData& r) { return std::make_pair(std::string(r.genre()), -r.m_nJahr); });
}

void DocSearchThree(benchmark::State& state)
{
    const std::vector<CListData*>& rows = project(static_cast<int>(state.range(0))).displayedRows();
    rh::SearchCriteria c;
    c.titel = "liebe;herz";
    c.interpret = "<nacht>";
    c.genre = "Rock";
    c.oder = true;
    double ours = 0, reference = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // The matcher is built inside the timed part, so preparing the criteria counts toward our
        // time.
        const rh::RecordMatcher matcher(c);
        size_t found = 0;
        for (const CListData* r : rows)
            found += matcher.matches(*r);
        const double ms = msSince(start);
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
        benchmark::DoNotOptimize(found);
        start = Clock::now();
        size_t plain = 0;
        for (const CListData* r : rows)
            plain += r->titel().find("Liebe") != std::string::npos || r->interpret().find("Nacht") != std::string::npos ||
                     r->genre().find("Rock") != std::string::npos;
        reference += msSince(start);
        benchmark::DoNotOptimize(plain);
    }
    state.counters["ms"] = ours / static_cast<double>(state.iterations());
    state.counters["ratio_to_reference"] = ours / reference;
}

void DocRemoveDuplicates(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    double ours = 0, reference = 0;
    for (auto _ : state) {
        // The project is rebuilt each iteration because removeDuplicates changes it; building is
        // not timed.
        rh::CRillenhofDoc doc;
        std::mt19937 rng(42);
        for (int i = 0; i < n; ++i)
            doc.setDisplayed(doc.appendRecord(makeRecord(rng, i)), true);
        auto start = Clock::now();
        // The reference only inserts every displayed path into a set and removes nothing.
        std::unordered_set<std::string> seen;
        for (const CListData* r : doc.displayedRows())
            seen.emplace(r->dateiname());
        reference += msSince(start);
        start = Clock::now();
        doc.removeDuplicates();
        const double ms = msSince(start);
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
    }
    state.counters["ms"] = ours / static_cast<double>(state.iterations());
    state.counters["ratio_to_reference"] = ours / reference;
}

// Every benchmark runs at 100,000 and 1,000,000 rows for three iterations, with manual timing and
// millisecond units.
#define DOC_BENCH(fn) BENCHMARK(fn)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond)
DOC_BENCH(DocSortTitle);
DOC_BENCH(DocSortYear);
DOC_BENCH(DocSortGenreYear);
DOC_BENCH(DocSearchThree);
DOC_BENCH(DocRemoveDuplicates);

} // namespace
