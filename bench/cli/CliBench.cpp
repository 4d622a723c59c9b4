// Opening a large project from the command line, as a user's daily start: the whole
// `rillenhof-cli search` process on a project of realistic records, against a plain read
// of the same file by Python in the same run (warm cache, whole process too).
//   rillenhof_cli_bench [records]   (default 500000)
// Prints the wall time of each, their ratio, and the peak resident memory of the search
// per record (from /usr/bin/time).
#include "../SyntheticProject.h"
#include "core/base/Ports.h"
#include "core/catalogue/ProjectWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    double seconds = 0;
    long peakKiB = 0;
};

// Runs a shell command; with `timed`, under /usr/bin/time for the peak resident set.
Run run(const std::string& command, const fs::path& folder, bool timed)
{
    const fs::path timeFile = folder / "time.txt";
    const std::string line = timed ? "/usr/bin/time -f %M -o '" + timeFile.string() + "' " + command : command;
    const auto start = Clock::now();
    if (std::system((line + " > /dev/null").c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", line.c_str());
    Run r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (timed) {
        std::ifstream in(timeFile);
        in >> r.peakKiB;
    }
    return r;
}

// The best of three (the first run also warms the cache).
Run best(const std::string& command, const fs::path& folder, bool timed)
{
    Run b = run(command, folder, timed);
    for (int i = 0; i < 2; ++i) {
        const Run r = run(command, folder, timed);
        if (r.seconds < b.seconds)
            b = r;
    }
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 500000;
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path folder = fs::temp_directory_path() / ("rillenhof-cli-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path project = folder / "gross.rhof";
    {
        std::vector<CListData> records;
        records.reserve(static_cast<size_t>(count));
        std::mt19937 rng(4711);
        for (int i = 0; i < count; ++i)
            records.push_back(rhbench::syntheticRecord(rng, i));
        std::vector<CListData*> pointers;
        for (CListData& r : records)
            pointers.push_back(&r);
        rh::NullProgress progress;
        rh::saveProjectFile(project.string(), {}, pointers, {}, progress);
    }
    const double fileBytes = static_cast<double>(fs::file_size(project));

    const Run python = best("/usr/bin/python3 -c \"import sys; open(sys.argv[1], 'rb').read()\" '" + project.string() + "'",
                            folder, false);
    const Run search = best("'" + (bin / "rillenhof-cli").string() + "' search '" + project.string()
                                + "' --titel 'liebe;herz' --interpret '<nacht>' --genre Rock --oder",
                            folder, true);
    std::printf("records                          %d (%.0f bytes per record in the file)\n", count, fileBytes / count);
    std::printf("read the file (Python, ref.)     %8.0f ms\n", python.seconds * 1000);
    std::printf("open + search (rillenhof-cli)    %8.0f ms  (%.2f x reference)\n", search.seconds * 1000,
                search.seconds / python.seconds);
    std::printf("peak resident memory             %8.0f MiB  (%.0f bytes per record)\n", search.peakKiB / 1024.0,
                search.peakKiB * 1024.0 / count);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
