// Copying and renaming through rillenhof-cli against plain tools measured in the same run:
//   copy   — `rillenhof-cli copy --flach` of N generated MP3s against `cp -p` of the same files,
//            and against `cp -p` followed by `sync` (our copy writes every file to the disk
//            before it gets its name, and never replaces one);
//   rename — `rillenhof-cli rename` of M rows against a loop of plain renameat2 calls giving
//            the same new names (our run also loads and saves the project).
// Usage: rillenhof_fileops_bench [N] [M]   (default 2000 20000; files are made under /tmp)
#include "../BenchProcess.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/catalogue/ProjektData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs a program with its output thrown away; its exit code.
int run(const std::vector<std::string>& args)
{
    return rhbench::runQuiet(args);
}

std::string cliPath()
{
    return (fs::canonical("/proc/self/exe").parent_path() / "rillenhof-cli").string();
}

void writeProject(const std::string& path, std::vector<std::unique_ptr<CListData>>& records)
{
    std::vector<CListData*> rows;
    for (auto& r : records)
        rows.push_back(r.get());
    rh::NullProgress progress;
    if (!rh::saveProjectFile(path, CProjektData(), rows, {}, progress).ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// N MP3 files: one encoded by lame (a sine of 10 s), each copy with its own ID3v1 tag.
std::vector<std::string> makeMp3s(const fs::path& folder, int count)
{
    fs::create_directories(folder);
    const std::string wav = (folder / "sine.wav").string();
    const std::string mp3 = (folder / "sine.mp3").string();
    if (run({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "10", "sine", "440"}) != 0
        || run({"lame", "--quiet", "-b", "128", wav, mp3}) != 0)
        std::fprintf(stderr, "sox/lame failed; copying whatever was made\n");
    std::ifstream in(mp3, std::ios::binary);
    const std::string audio((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(wav);
    fs::remove(mp3);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        std::string tag(128, '\0');
        tag.replace(0, 3, "TAG");
        const std::string title = "Titel " + std::to_string(i);
        tag.replace(3, title.size(), title);
        const std::string path = (folder / ("lied" + std::to_string(i) + ".mp3")).string();
        std::ofstream(path, std::ios::binary) << audio << tag;
        files.push_back(path);
    }
    return files;
}

struct Row {
    const char* what;
    double ours;
    double reference;
    const char* referenceName;
    double goal;
};

std::vector<Row> benchCopy(const fs::path& root, int count)
{
    const std::vector<std::string> files = makeMp3s(root / "quelle", count);
    std::vector<std::unique_ptr<CListData>> records;
    for (const std::string& f : files)
        records.push_back(std::make_unique<CListData>(f));
    const std::string project = (root / "kopie.rhof").string();
    writeProject(project, records);
    const std::string cli = cliPath();
    double ours = 1e9;
    double reference = 1e9;
    double durable = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        fs::remove_all(root / "ziel-cp");
        fs::remove_all(root / "ziel-rh");
        fs::create_directories(root / "ziel-cp");
        ::sync();
        std::vector<std::string> cp {"cp", "-p"};
        cp.insert(cp.end(), files.begin(), files.end());
        cp.push_back((root / "ziel-cp").string());
        auto start = Clock::now();
        if (run(cp) != 0)
            std::fprintf(stderr, "cp failed\n");
        reference = std::min(reference, secondsSince(start));
        ::sync();
        durable = std::min(durable, secondsSince(start));
        start = Clock::now();
        if (run({cli, "copy", project, "--ziel", (root / "ziel-rh").string(), "--flach"}) != 0)
            std::fprintf(stderr, "rillenhof-cli copy failed\n");
        ours = std::min(ours, secondsSince(start));
    }
    return {{"copy", ours, reference, "cp -p", 1.3}, {"copy", ours, durable, "cp -p; sync", 1.3}};
}

Row benchRename(const fs::path& root, int count)
{
    const fs::path folder = root / "umbenennen";
    const std::string cli = cliPath();
    double ours = 1e9;
    double reference = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        fs::remove_all(folder);
        fs::create_directories(folder / "a");
        fs::create_directories(folder / "b");
        std::vector<std::unique_ptr<CListData>> records;
        for (int i = 0; i < count; ++i) {
            for (const char* sub : {"a", "b"})
                std::ofstream((folder / sub / ("f" + std::to_string(i) + ".mp3")).string()) << i;
            auto r = std::make_unique<CListData>((folder / "a" / ("f" + std::to_string(i) + ".mp3")).string());
            r->setInterpret("Interpret " + std::to_string(i % 100));
            r->setTitel("Titel " + std::to_string(i));
            records.push_back(std::move(r));
        }
        const std::string project = (root / "umbenennen.rhof").string();
        writeProject(project, records);

        ::sync();
        const auto plainLoop = [&] {
            const auto start = Clock::now();
            for (int i = 0; i < count; ++i) {
                const std::string from = (folder / "b" / ("f" + std::to_string(i) + ".mp3")).string();
                const std::string to =
                    (folder / "b" / ("Interpret " + std::to_string(i % 100) + " - Titel " + std::to_string(i) + ".mp3")).string();
                if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
                    std::perror("renameat2");
            }
            reference = std::min(reference, secondsSince(start));
        };
        const auto cliRun = [&] {
            const auto start = Clock::now();
            if (run({cli, "rename", project, "--muster", "%artist% - %title%"}) != 0)
                std::fprintf(stderr, "rillenhof-cli rename failed\n");
            ours = std::min(ours, secondsSince(start));
        };
        // Each goes first in turn: the second renamer meets the first one's journal work.
        if (round % 2 == 0) {
            plainLoop();
            cliRun();
        } else {
            cliRun();
            plainLoop();
        }
    }
    return {"rename", ours, reference, "renameat2 loop", 2.0};
}

} // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int rows = argc > 2 ? std::atoi(argv[2]) : 20000;
    std::string pattern = (fs::temp_directory_path() / "rillenhof-fileops-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const fs::path root = pattern;
    std::vector<Row> results = benchCopy(root, files);
    results.push_back(benchRename(root, rows));
    fs::remove_all(root);
    std::printf("| operation | amount | ours (s) | reference | reference (s) | ratio | goal |\n|---|---|---|---|---|---|---|\n");
    for (const Row& r : results)
        std::printf("| %s | %d | %.3f | %s | %.3f | %.2f | <= %.1f |\n", r.what, r.what[0] == 'c' ? files : rows, r.ours,
                    r.referenceName, r.reference, r.ours / r.reference, r.goal);
    return 0;
}
