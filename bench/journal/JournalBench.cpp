// What the journal of file changes costs, measured in the same run: `rillenhof-cli write-tags`
// of N generated MP3s with the journal (its default) against the same command with the journal
// switched off (size limit 0), and `rillenhof-cli undo` of that write against the write itself.
// Goals: recording ≤ 1.1 × the write without it; the undo ≤ 1.5 × the write.
// Usage: rillenhof_journal_bench [N]   (default 2000; files, settings and journal under /tmp)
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

int run(const std::vector<std::string>& args)
{
    return rhbench::runQuiet(args);
}

// Seconds the command takes (after a sync, so that no earlier write is paid for).
double timed(const std::vector<std::string>& args)
{
    ::sync();
    const auto start = Clock::now();
    if (run(args) != 0)
        std::fprintf(stderr, "failed: %s\n", args[1].c_str());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string> makeFiles(const fs::path& folder, int count)
{
    fs::create_directories(folder);
    const std::string wav = (folder / "sine.wav").string();
    const std::string model = (folder / "modell.mp3").string();
    if (run({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "10", "sine", "440"}) != 0
        || run({"lame", "--quiet", "-b", "128", "--tt", "Modell", "--ta", "Interpret", wav, model}) != 0)
        std::fprintf(stderr, "sox/lame failed\n");
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        files.push_back((folder / ("lied" + std::to_string(i) + ".mp3")).string());
        fs::copy_file(model, files.back());
    }
    fs::remove(wav);
    fs::remove(model);
    return files;
}

void writeProject(const std::string& path, const std::vector<std::string>& files, const std::string& title)
{
    std::vector<std::unique_ptr<CListData>> records;
    std::vector<CListData*> rows;
    for (size_t i = 0; i < files.size(); ++i) {
        records.push_back(std::make_unique<CListData>(files[i]));
        records.back()->setTitel(title + " " + std::to_string(i));
        rows.push_back(records.back().get());
    }
    rh::NullProgress progress;
    if (!rh::saveProjectFile(path, CProjektData(), rows, {}, progress).ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// The journal on (the default) or off (size limit 0) for the processes started from now on.
void useJournal(const fs::path& root, bool on)
{
    const fs::path config = root / (on ? "mit" : "ohne");
    fs::create_directories(config / "Rillenhof");
    std::ofstream(config / "Rillenhof" / "Rillenhof.ini") << (on ? "" : "[Dateiaenderungen]\nGroesseMB=0\n");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "zustand").c_str(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const fs::path root = fs::temp_directory_path() / ("rillenhof-journal-bench-" + std::to_string(::getpid()));
    const std::vector<std::string> files = makeFiles(root / "lieder", count);
    const std::string project = (root / "lieder.rhof").string();
    const std::string cli = (fs::canonical("/proc/self/exe").parent_path() / "rillenhof-cli").string();
    double without = 1e9;
    double with = 1e9;
    double undo = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // Each write changes every title, so that no file already holds what is asked.
        useJournal(root, false);
        writeProject(project, files, "Ohne " + std::to_string(round));
        without = std::min(without, timed({cli, "write-tags", project, "--felder", "titel"}));
        useJournal(root, true);
        writeProject(project, files, "Mit " + std::to_string(round));
        with = std::min(with, timed({cli, "write-tags", project, "--felder", "titel"}));
        undo = std::min(undo, timed({cli, "undo"}));
    }
    fs::remove_all(root);
    std::printf("| %d MP3-Dateien | s | Verhältnis | Ziel |\n|---|---:|---:|---:|\n", count);
    std::printf("| write-tags ohne Journal | %.3f | 1.00 | |\n", without);
    std::printf("| write-tags mit Journal | %.3f | %.2f | ≤ 1.10 |\n", with, with / without);
    std::printf("| undo dieses Schreibens | %.3f | %.2f (zum Schreiben mit Journal) | ≤ 1.50 |\n", undo, undo / with);
    return with / without <= 1.1 && undo / with <= 1.5 ? 0 : 1;
}
