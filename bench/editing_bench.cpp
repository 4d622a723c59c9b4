// Editing many rows at once on synthetic projects of 100,000 and 1,000,000 records: group
// texts, search and replace in every field, sort numbers and the spread-out order.
//
// References measured in the same run, each a plain loop that assigns the same strings:
//   group texts: setting the three fields directly
//   replace:     a case-sensitive find and std::string::replace in the same ten fields
//   renumber:    writing n, n + step, ... into the sort numbers
//   shuffle:     computing the display texts of the three key columns of every row
// Counters: ms (our time) and ratio_to_reference.
//
// Run: rillenhof_bench --benchmark_filter=Edit
#include "core/catalogue/ColumnTable.h"
#include "core/editing/GroupTexts.h"
#include "core/editing/SortNumbers.h"
#include "core/editing/SpreadOrder.h"
#include "core/editing/TextReplace.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kTitles[] = {"Liebe", "Nacht", "Sommer", "Straße", "Herz", "Blue", "Moon", "Rain", "Zeit", "Äpfel"};
const char* const kArtists[] = {"Ärzte", "Beatles", "Callas", "Doors", "Eagles", "Falco", "Genesis", "Heino"};

struct Rows {
    std::vector<CListData> records;
    std::vector<CListData*> rows;
};

// One project per size, made once; every benchmark leaves it with the same texts as before.
Rows& project(int n)
{
    static std::map<int, Rows> made;
    Rows& p = made[n];
    if (p.records.empty()) {
        std::mt19937 rng(7);
        p.records.resize(static_cast<size_t>(n), CListData(CListData::ForLoading {}));
        for (CListData& r : p.records) {
            r.setTitel(std::string(kTitles[rng() % std::size(kTitles)]) + " " + kTitles[rng() % std::size(kTitles)]);
            r.setInterpret(kArtists[rng() % std::size(kArtists)]);
            r.setAlbum("Album " + std::to_string(rng() % 5000));
            r.setGenre(rng() % 2 ? "Rock" : "Pop");
            r.setDateiname("/musik/" + std::to_string(rng() % 997) + "/lied.mp3");
            r.m_nJahr = rng() % 10 == 0 ? -1 : static_cast<int>(1950 + rng() % 75);
            p.rows.push_back(&r);
        }
    }
    return p;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs `ours` and `reference` once per iteration with the iteration's number.
template <typename Ours, typename Reference>
void measure(benchmark::State& state, Ours ours, Reference reference)
{
    double oursMs = 0;
    double referenceMs = 0;
    int iteration = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        ours(iteration);
        const double ms = msSince(start);
        state.SetIterationTime(ms / 1000.0);
        oursMs += ms;
        start = Clock::now();
        reference(iteration);
        referenceMs += msSince(start);
        ++iteration;
    }
    state.counters["ms"] = oursMs / static_cast<double>(state.iterations());
    state.counters["ratio_to_reference"] = oursMs / referenceMs;
}

void EditGroupTexts(benchmark::State& state)
{
    Rows& p = project(static_cast<int>(state.range(0)));
    measure(
        state,
        [&](int i) {
            rh::GroupEdit edit = rh::GroupEdit::keepingAll();
            edit.text(rh::GroupField::Album) = "Neu " + std::to_string(i);
            edit.text(rh::GroupField::Genre) = i % 2 ? "Jazz" : "Soul";
            edit.text(rh::GroupField::Jahr) = std::to_string(2000 + i);
            benchmark::DoNotOptimize(rh::applyGroupEdit(p.rows, edit));
        },
        [&](int i) {
            const std::string album = "Alt " + std::to_string(i);
            const std::string genre = i % 2 ? "Blues" : "Funk";
            for (CListData* r : p.rows) {
                r->setAlbum(album);
                r->setGenre(genre);
                r->m_nJahr = 1990 + i;
                r->touchListDate();
            }
        });
}

void EditReplaceAllFields(benchmark::State& state)
{
    Rows& p = project(static_cast<int>(state.range(0)));
    rh::ReplaceOptions there;
    there.search = "Liebe";
    there.replacement = "Love";
    there.fields.fill(true);
    rh::ReplaceOptions back = there;
    std::swap(back.search, back.replacement);
    const ListText fields[] = {ListText::Album, ListText::Albumzusatz, ListText::Bewertung, ListText::Dateiname,
                               ListText::Genre, ListText::Interpret,   ListText::Kommentar, ListText::Suchbegriff,
                               ListText::Titel};
    measure(
        state, [&](int i) { benchmark::DoNotOptimize(rh::replaceInRows(p.rows, rh::TextReplacer(i % 2 ? back : there))); },
        [&](int) {
            // Replaces "Sommer" by itself: the same finds and assignments, the texts stay.
            const std::string search = "Sommer";
            for (CListData* r : p.rows) {
                for (ListText f : fields) {
                    std::string text(r->text(f));
                    bool changed = false;
                    for (size_t pos = text.find(search); pos != std::string::npos; pos = text.find(search, pos + search.size())) {
                        text.replace(pos, search.size(), search);
                        changed = true;
                    }
                    if (changed)
                        r->setText(f, text);
                }
                benchmark::DoNotOptimize(std::to_string(r->m_nJahr));
            }
        });
}

void EditRenumber(benchmark::State& state)
{
    Rows& p = project(static_cast<int>(state.range(0)));
    measure(
        state,
        [&](int i) {
            if (!rh::checkNumbering(p.rows.size(), 10 + i, 10))
                rh::numberRows(p.rows, 10 + i, 10);
        },
        [&](int i) {
            int32_t n = 20 + i;
            for (CListData* r : p.rows) {
                r->m_nSortNr = n;
                n += 10;
            }
            benchmark::ClobberMemory();
        });
}

void EditShuffle(benchmark::State& state)
{
    Rows& p = project(static_cast<int>(state.range(0)));
    const std::vector<int> keys {COL_INTERPRET, COL_GENRE, COL_JAHR};
    measure(
        state, [&](int) { benchmark::DoNotOptimize(rh::spreadOrder(p.rows, keys).order.data()); },
        [&](int) {
            std::vector<std::string> texts(p.rows.size() * keys.size());
            size_t k = 0;
            for (const CListData* r : p.rows)
                for (int column : keys)
                    texts[k++] = rh::displayText(*r, column);
            benchmark::DoNotOptimize(texts.data());
        });
}

#define EDIT_BENCH(fn) BENCHMARK(fn)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond)
EDIT_BENCH(EditGroupTexts);
EDIT_BENCH(EditReplaceAllFields);
EDIT_BENCH(EditRenumber);
EDIT_BENCH(EditShuffle);

} // namespace
