// Writing and reading synthetic projects of 100,000 and 1,000,000 records.
//
// References measured in the same run: a plain write (write + fsync) and a plain read
// (read into a buffer) of the same file's bytes. Counters:
//   records_per_s          records written or read per second
//   ratio_to_plain_write   save time / plain write of the same bytes
//   ratio_to_plain_read    load time / plain read of the same bytes
//   rss_bytes_per_record   growth of the resident set per loaded record (first load)
//   heap_bytes_per_record  bytes held by malloc per loaded record
//
// Run: rillenhof_bench --benchmark_filter=Project
#include "SyntheticProject.h"
#include "core/base/Guid.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Corpus {
    std::vector<CListData> records;
    std::vector<CListData*> pointers;
    std::string path;    // the project file
    std::string scratch; // for the plain-write reference
    size_t fileSize = 0;
    bool firstLoad = true;
};

fs::path benchFolder()
{
    static const struct Folder {
        fs::path path = fs::temp_directory_path() / ("rillenhof-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder()
        {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}

Corpus& corpus(size_t count)
{
    static std::map<size_t, std::unique_ptr<Corpus>> cache;
    auto& slot = cache[count];
    if (!slot) {
        slot = std::make_unique<Corpus>();
        std::mt19937 rng(4711);
        slot->records.reserve(count);
        for (size_t i = 0; i < count; ++i)
            slot->records.push_back(rhbench::syntheticRecord(rng, static_cast<int>(i)));
        for (CListData& r : slot->records)
            slot->pointers.push_back(&r);
        slot->path = (benchFolder() / ("projekt-" + std::to_string(count) + ".rhof")).string();
        slot->scratch = slot->path + ".plain";
        rh::NullProgress progress;
        rh::saveProjectFile(slot->path, {}, slot->pointers, {}, progress);
        slot->fileSize = static_cast<size_t>(fs::file_size(slot->path));
    }
    return *slot;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The reference for writing: the same number of bytes, written in 256 KiB blocks and synced.
Clock::duration plainWrite(const std::string& path, size_t size)
{
    const std::string block(256 * 1024, 'x');
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (size_t done = 0; fd >= 0 && done < size;) {
        const ssize_t n = ::write(fd, block.data(), std::min(block.size(), size - done));
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return Clock::now() - start;
}

// The reference for reading: the file's bytes read into a fresh buffer.
Clock::duration plainRead(const std::string& path, size_t size)
{
    const auto start = Clock::now();
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (size_t done = 0; fd >= 0 && done < size;) {
        const ssize_t n = ::read(fd, buffer.get() + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (fd >= 0)
        ::close(fd);
    benchmark::DoNotOptimize(buffer.get());
    return Clock::now() - start;
}

long residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Bytes held by malloc, the large blocks it maps on its own included.
size_t heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_ProjectWrite(benchmark::State& state)
{
    Corpus& c = corpus(static_cast<size_t>(state.range(0)));
    Clock::duration ours {};
    Clock::duration plain {};
    for (auto _ : state) {
        rh::NullProgress progress;
        const auto start = Clock::now();
        const rh::SaveResult result = rh::saveProjectFile(c.path, {}, c.pointers, {}, progress);
        const auto took = Clock::now() - start;
        if (!result.ok)
            state.SkipWithError(result.message.c_str());
        ours += took;
        state.SetIterationTime(seconds(took));
        plain += plainWrite(c.scratch, c.fileSize);
    }
    const double n = static_cast<double>(c.records.size());
    state.counters["records_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_bytes_per_record"] = static_cast<double>(c.fileSize) / n;
    state.counters["ratio_to_plain_write"] = seconds(ours) / seconds(plain);
}

void BM_ProjectRead(benchmark::State& state)
{
    Corpus& c = corpus(static_cast<size_t>(state.range(0)));
    Clock::duration ours {};
    Clock::duration plain {};
    double rssPerRecord = 0;
    double heapPerRecord = 0;
    for (auto _ : state) {
        plain += plainRead(c.path, c.fileSize);
        rh::NullProgress progress;
        const long rssBefore = residentBytes();
        const size_t heapBefore = heapBytes();
        const auto start = Clock::now();
        rh::ProjectReadResult result = rh::readProjectFile(c.path, {}, progress);
        const auto took = Clock::now() - start;
        if (!result.ok() || result.records.size() != c.records.size())
            state.SkipWithError("Projekt nicht vollständig gelesen");
        ours += took;
        state.SetIterationTime(seconds(took));
        const double n = static_cast<double>(result.records.size());
        heapPerRecord = static_cast<double>(heapBytes() - heapBefore) / n;
        if (c.firstLoad) // later loads reuse pages freed by the one before
            rssPerRecord = static_cast<double>(residentBytes() - rssBefore) / n;
        c.firstLoad = false;
    }
    const double n = static_cast<double>(c.records.size());
    state.counters["records_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["ratio_to_plain_read"] = seconds(ours) / seconds(plain);
    if (rssPerRecord > 0)
        state.counters["rss_bytes_per_record"] = rssPerRecord;
    state.counters["heap_bytes_per_record"] = heapPerRecord;
    state.counters["sizeof_CListData"] = static_cast<double>(sizeof(CListData));
}

// Not a speed: the file read and written again must come out byte for byte the same.
void BM_ProjectRoundTrip(benchmark::State& state)
{
    Corpus& c = corpus(static_cast<size_t>(state.range(0)));
    const std::string copy = c.path + ".copy";
    bool same = false;
    for (auto _ : state) {
        rh::NullProgress progress;
        const auto start = Clock::now();
        rh::ProjectReadResult read = rh::readProjectFile(c.path, {}, progress);
        std::vector<CListData*> pointers;
        for (const auto& r : read.records)
            pointers.push_back(r.get());
        rh::saveProjectFile(copy, read.params, pointers, {}, progress);
        state.SetIterationTime(seconds(Clock::now() - start));
        std::ifstream a(c.path, std::ios::binary);
        std::ifstream b(copy, std::ios::binary);
        same = std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {});
    }
    fs::remove(copy);
    state.counters["byte_exact"] = same ? 1 : 0;
    if (!same)
        state.SkipWithError("die wieder geschriebene Projektdatei weicht ab");
}

BENCHMARK(BM_ProjectWrite)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProjectRead)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProjectRoundTrip)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
