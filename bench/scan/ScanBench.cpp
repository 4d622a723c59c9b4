// The scan of a music collection against two references measured in the same run:
//   I/O floor  — stat, the first 64 KiB and the last 128 bytes of every file;
//   TagLib     — a small reader of the same fields (tags and audio properties) with TagLib.
// Usage: rillenhof_scan_bench [N ...]   (default 2000 20000; corpora are made under /tmp)
#include "CorpusWriter.h"

#include "core/audio/AudioRecordReader.h"
#include "core/audio/AudioScan.h"
#include "core/catalogue/ListData.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> listFiles(const std::string& root)
{
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.push_back(e.path().string());
    return files;
}

double ioFloor(const std::vector<std::string>& files)
{
    static char buf[65536];
    const auto start = Clock::now();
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
    return seconds(start);
}

double taglibReader(const std::vector<std::string>& files, size_t& titles)
{
    const auto start = Clock::now();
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
    return seconds(start);
}

double ourScan(const std::string& root, size_t& records, size_t& titles)
{
    const auto start = Clock::now();
    const auto entries = rh::scanFolder(root, true, rh::scanExtensions({}));
    std::vector<rh::FileJob> jobs;
    jobs.reserve(entries.size());
    for (const auto& e : entries)
        jobs.push_back({e.path, e.path, e.facts});
    records = titles = 0;
    rh::AudioRecordReader reader(rh::sharedReaderPool(), false);
    reader.readMany(jobs, [&](size_t, std::unique_ptr<CListData> r) {
        if (!r)
            return;
        ++records;
        titles += r->titel().empty() ? 0 : 1;
    });
    return seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {2000, 20000};

    std::printf("| files | I/O floor s | TagLib s | scan s | scan / TagLib | scan / I/O floor | records | titles (scan/TagLib) |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int n : sizes) {
        const std::string root = "/tmp/rillenhof-scan-corpus-" + std::to_string(n);
        if (!std::filesystem::exists(root))
            rhbench::writeCorpus({root, n});
        const auto files = listFiles(root);
        // Warm the cache once so every reader sees the same state.
        ioFloor(files);
        rh::sharedReaderPool().call({rh::ReaderOp::Ping, ""});
        size_t taglibTitles = 0;
        size_t records = 0;
        size_t scanTitles = 0;
        const double floor = ioFloor(files);
        const double taglib = taglibReader(files, taglibTitles);
        const double scan = ourScan(root, records, scanTitles);
        std::printf("| %zu | %.3f | %.3f | %.3f | %.2f | %.1f | %zu | %zu/%zu |\n", files.size(), floor, taglib, scan,
                    scan / taglib, scan / floor, records, scanTitles, taglibTitles);
    }
    return 0;
}
