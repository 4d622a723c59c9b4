// The scan of a music collection against three references measured in the same run, each with
// its wall and CPU time (the scan's CPU time includes its reader workers):
//   I/O floor  — stat, the first 64 KiB and the last 128 bytes of every file;
//   id3lib     — one process reading the same fields as the scan with id3lib over an in-memory
//                reader (our own MP3 and WAV readers, called directly, no workers);
//   TagLib     — a small reader of the same fields (tags and audio properties) with TagLib.
// Usage: rillenhof_scan_bench [N ...]   (default 2000 20000; corpora are made under /tmp)
//        rillenhof_scan_bench --gemischt N   (a mixed collection, N files each of MP3, FLAC, Ogg
//                                             Vorbis, Opus and M4A: the scan's time per file by type)
#include "CorpusWriter.h"
#include "MixedCorpus.h"

#include "core/audio/AudioFields.h"
#include "core/audio/AudioRecordReader.h"
#include "core/audio/AudioScan.h"
#include "core/audio/Util_MP3.h"
#include "core/audio/Util_WAV.h"
#include "core/catalogue/ListData.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds(int who)
{
    rusage u {};
    ::getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall and CPU time of one measured run (CPU of this process and of the children it waited for).
struct Times {
    double wall = 0;
    double cpu = 0;
    double ownCpu = 0; // this process alone (for the scan: without its reader workers)
};

template <typename Fn>
Times measure(Fn run)
{
    const double own0 = cpuSeconds(RUSAGE_SELF);
    const double children0 = cpuSeconds(RUSAGE_CHILDREN);
    const auto start = Clock::now();
    run();
    Times t;
    t.wall = std::chrono::duration<double>(Clock::now() - start).count();
    t.ownCpu = cpuSeconds(RUSAGE_SELF) - own0;
    t.cpu = t.ownCpu + cpuSeconds(RUSAGE_CHILDREN) - children0;
    return t;
}

std::vector<std::string> listFiles(const std::string& root)
{
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.push_back(e.path().string());
    return files;
}

void ioFloor(const std::vector<std::string>& files)
{
    static char buf[65536];
    for (const std::string& f : files) {
        struct stat st {};
        ::stat(f.c_str(), &st);
        const int fd = ::open(f.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        if (::read(fd, buf, sizeof buf) < 0)
            std::perror("read");
        if (st.st_size > 128 && ::pread(fd, buf, 128, st.st_size - 128) < 0)
            std::perror("pread");
        ::close(fd);
    }
}

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, tail) == 0;
}

void id3libInOneProcess(const std::vector<std::string>& files, size_t& titles)
{
    titles = 0;
    for (const std::string& f : files) {
        struct stat st {};
        ::stat(f.c_str(), &st);
        if (endsWith(f, ".mp3")) {
            rh::AudioFields fields;
            if (rh::CUtil_MP3::readRecord(f, fields) && !fields.titel.empty())
                ++titles;
        } else if (endsWith(f, ".wav")) {
            WavInfo wav;
            CUtil_WAV::read(f, wav);
        }
    }
}

void taglibReader(const std::vector<std::string>& files, size_t& titles)
{
    titles = 0;
    for (const std::string& f : files) {
        TagLib::FileRef ref(f.c_str(), true, TagLib::AudioProperties::Average);
        if (ref.isNull())
            continue;
        if (ref.tag() && !ref.tag()->title().isEmpty())
            ++titles;
        if (ref.audioProperties())
            (void)ref.audioProperties()->lengthInSeconds();
    }
}

// The scan as rillenhof-cli runs it, with a pool of its own, so that its workers' CPU time is
// counted once they have ended; with or without the shell correction of the MP3 texts (the
// setting's default is with it).
void ourScan(const std::string& root, bool shellCorrection, size_t& records, size_t& titles)
{
    const auto entries = rh::scanFolder(root, true, rh::scanExtensions({}));
    std::vector<rh::FileJob> jobs;
    jobs.reserve(entries.size());
    for (const auto& e : entries)
        jobs.push_back({e.path, e.path, e.facts});
    records = titles = 0;
    rh::ReaderPool pool;
    rh::AudioRecordReader reader(pool, shellCorrection);
    reader.readMany(jobs, [&](size_t, std::unique_ptr<CListData> r) {
        if (!r)
            return;
        ++records;
        titles += r->titel().empty() ? 0 : 1;
    });
}

} // namespace

// The scan of each type's folder of the mixed collection, per file.
int mixedScan(int perType)
{
    const std::string root = "/tmp/rillenhof-scan-mixed-" + std::to_string(perType);
    const auto folders = rhbench::writeMixedCorpus(root, perType);
    if (folders.empty())
        return 1;
    std::printf("| type | files | scan s (CPU) | ms per file | titles |\n|---|---:|---:|---:|---:|\n");
    for (const std::string& folder : folders) {
        const auto files = listFiles(folder);
        ioFloor(files);
        size_t records = 0, titles = 0;
        const Times scan = measure([&] { ourScan(folder, false, records, titles); });
        std::printf("| %s | %zu | %.2f (%.2f) | %.3f | %zu |\n", std::filesystem::path(folder).filename().c_str(), records,
                    scan.wall, scan.cpu, records ? scan.wall * 1000 / static_cast<double>(records) : 0.0, titles);
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--gemischt") == 0)
        return mixedScan(std::atoi(argv[2]));
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {2000, 20000};

    std::printf("| files | I/O floor s (CPU) | id3lib, one process s (CPU) | TagLib s (CPU) | scan s (CPU) "
                "| scan CPU of the program s | scan / id3lib | scan / TagLib | scan with shell correction s (CPU) "
                "| corrected / id3lib | records | titles (scan/id3lib/TagLib) |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int n : sizes) {
        const std::string root = "/tmp/rillenhof-scan-corpus-" + std::to_string(n);
        if (!std::filesystem::exists(root))
            rhbench::writeCorpus({root, n});
        const auto files = listFiles(root);
        ioFloor(files); // warm the cache once so every reader sees the same state
        size_t id3Titles = 0, taglibTitles = 0, records = 0, scanTitles = 0;
        const Times floor = measure([&] { ioFloor(files); });
        const Times id3 = measure([&] { id3libInOneProcess(files, id3Titles); });
        const Times taglib = measure([&] { taglibReader(files, taglibTitles); });
        const Times scan = measure([&] { ourScan(root, false, records, scanTitles); });
        size_t correctedRecords = 0, correctedTitles = 0;
        const Times corrected = measure([&] { ourScan(root, true, correctedRecords, correctedTitles); });
        std::printf("| %zu | %.2f (%.2f) | %.2f (%.2f) | %.2f (%.2f) | %.2f (%.2f) | %.2f | %.2f | %.2f | %.2f (%.2f) "
                    "| %.2f | %zu | %zu/%zu/%zu |\n",
                    files.size(), floor.wall, floor.cpu, id3.wall, id3.cpu, taglib.wall, taglib.cpu, scan.wall,
                    scan.cpu, scan.ownCpu, scan.wall / id3.wall, scan.wall / taglib.wall, corrected.wall,
                    corrected.cpu, corrected.wall / id3.wall, records, scanTitles, id3Titles, taglibTitles);
    }
    return 0;
}
