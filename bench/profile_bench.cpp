// Reading a settings file of 100,000 lines against a plain split into lines (reference), and
// one key lookup against a lookup in a std::map of the same keys (reference).
#include "core/catalogue/IniDocument.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string& bigIni()
{
    static const std::string text = [] {
        std::string t;
        for (int s = 0; s < 1000; ++s) {
            t += "[Abschnitt" + std::to_string(s) + "]\n";
            for (int k = 0; k < 99; ++k)
                t += "{GUID-" + std::to_string(s * 100 + k) + "}=Genre Nummer " + std::to_string(k) + "\n";
        }
        return t;
    }();
    return text;
}

void BM_Reference_splitLines(benchmark::State& state)
{
    const std::string& text = bigIni();
    for (auto _ : state) {
        std::vector<std::string> lines;
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t nl = text.find('\n', pos);
            lines.emplace_back(text.substr(pos, nl - pos));
            pos = nl + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_Reference_splitLines)->Unit(benchmark::kMillisecond);

void BM_IniDocument_parse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rh::IniDocument::parse(bigIni()));
}
BENCHMARK(BM_IniDocument_parse)->Unit(benchmark::kMillisecond);

void BM_Reference_mapLookup(benchmark::State& state)
{
    std::map<std::string, std::map<std::string, std::string>> m;
    for (int s = 0; s < 1000; ++s)
        for (int k = 0; k < 99; ++k)
            m["Abschnitt" + std::to_string(s)]["{GUID-" + std::to_string(s * 100 + k) + "}"] = "x";
    for (auto _ : state)
        benchmark::DoNotOptimize(m.at("Abschnitt500").at("{GUID-50050}"));
}
BENCHMARK(BM_Reference_mapLookup);

void BM_IniDocument_value(benchmark::State& state)
{
    const auto doc = rh::IniDocument::parse(bigIni());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.value("abschnitt500", "{guid-50050}"));
}
BENCHMARK(BM_IniDocument_value);

// A hand-edited file whose section name repeats 80,000 times: removing that section against
// parsing the file (reference). Both are one pass over the file.
const std::string& repeatedSections()
{
    static const std::string text = [] {
        std::string t;
        for (int s = 0; s < 80000; ++s)
            t += "[Doppelt]\nk" + std::to_string(s) + "=1\n[Anders" + std::to_string(s) + "]\nx=1\n";
        return t;
    }();
    return text;
}

void BM_Reference_parseRepeatedSections(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rh::IniDocument::parse(repeatedSections()));
}
BENCHMARK(BM_Reference_parseRepeatedSections)->Unit(benchmark::kMillisecond);

void BM_IniDocument_removeRepeatedSection(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = rh::IniDocument::parse(repeatedSections());
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.removeSection("doppelt"));
    }
}
BENCHMARK(BM_IniDocument_removeRepeatedSection)->Unit(benchmark::kMillisecond);

} // namespace
