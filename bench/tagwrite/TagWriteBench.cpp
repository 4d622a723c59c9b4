// Writing tags against the floor of any safe rewrite, measured in the same run: changing the
// title of N generated MP3s with `rillenhof-cli write-tags --felder titel` (the whole command:
// project loaded and saved, each tag rendered in a worker, a new file written, synced, checked
// by a worker and renamed in, its folder synced) against copying the same files into new files
// with an fsync of each (what any write that never leaves a half-written file must at least do).
// Once without a picture, once with a 200 KB picture in every tag.
// Usage: rillenhof_tagwrite_bench [N]   (default 2000; files are made under /tmp)
#include "../BenchProcess.h"
#include "core/audio/ReaderPool.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/catalogue/ProjektData.h"
#include "core/tagwrite/Mp3TagReplace.h"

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
constexpr double kGoal = 2.0;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int run(const std::vector<std::string>& args)
{
    return rhbench::runQuiet(args);
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One lame-made MP3 of 10 s, titled, with a 200 KB picture in its tag when asked.
std::string makeModel(const fs::path& folder, bool withPicture)
{
    fs::create_directories(folder);
    const std::string wav = (folder / "sine.wav").string();
    const std::string mp3 = (folder / "model.mp3").string();
    if (run({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "10", "sine", "440"}) != 0
        || run({"lame", "--quiet", "-b", "128", wav, mp3}) != 0)
        std::fprintf(stderr, "sox/lame failed\n");
    fs::remove(wav);
    rh::TagWriteRequest r;
    r.title = "Modell";
    r.artist = "Interpret";
    if (withPicture)
        r.picture = rh::PictureData {"image/jpeg", "Cover", "\xFF\xD8\xFF" + std::string(200 * 1024, 'p')};
    rh::ReaderPool pool(rh::ReaderPool::Options {1});
    if (!rh::writeMp3Tag(mp3, r, pool).ok)
        std::fprintf(stderr, "cannot tag the model file\n");
    std::string bytes = readAll(mp3);
    fs::remove(mp3);
    return bytes;
}

std::vector<std::string> makeFiles(const fs::path& folder, const std::string& model, int count)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const std::string path = (folder / ("lied" + std::to_string(i) + ".mp3")).string();
        std::ofstream(path, std::ios::binary) << model;
        files.push_back(path);
    }
    return files;
}

void writeProject(const std::string& path, const std::vector<std::string>& files, int round)
{
    std::vector<std::unique_ptr<CListData>> records;
    std::vector<CListData*> rows;
    for (size_t i = 0; i < files.size(); ++i) {
        records.push_back(std::make_unique<CListData>(files[i]));
        records.back()->setTitel("Neuer Titel " + std::to_string(round) + "-" + std::to_string(i));
        rows.push_back(records.back().get());
    }
    rh::NullProgress progress;
    if (!rh::saveProjectFile(path, CProjektData(), rows, {}, progress).ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// The floor: each file copied into a new file of its folder and synced.
void copyAndSync(const std::vector<std::string>& files)
{
    std::vector<char> buf(1 << 20);
    for (const std::string& f : files) {
        const int in = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        const std::string copy = f + ".kopie";
        const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ssize_t n = 0;
        while (in >= 0 && out >= 0 && (n = ::read(in, buf.data(), buf.size())) > 0)
            if (::write(out, buf.data(), static_cast<size_t>(n)) != n)
                break;
        if (out >= 0) {
            ::fsync(out);
            ::close(out);
        }
        if (in >= 0)
            ::close(in);
        ::unlink(copy.c_str());
    }
}

struct Row {
    std::string what;
    double ours;
    double reference;
};

Row bench(const fs::path& root, const char* what, bool withPicture, int count)
{
    const std::string model = makeModel(root / "modell", withPicture);
    const std::vector<std::string> files = makeFiles(root / "lieder", model, count);
    const std::string project = (root / "lieder.rhof").string();
    const std::string cli = (fs::canonical("/proc/self/exe").parent_path() / "rillenhof-cli").string();
    double ours = 1e9;
    double reference = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        writeProject(project, files, round);
        ::sync();
        auto start = Clock::now();
        copyAndSync(files);
        reference = std::min(reference, secondsSince(start));
        ::sync();
        start = Clock::now();
        if (run({cli, "write-tags", project, "--felder", "titel"}) != 0)
            std::fprintf(stderr, "rillenhof-cli write-tags failed\n");
        ours = std::min(ours, secondsSince(start));
    }
    return {what, ours, reference};
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const fs::path root = fs::temp_directory_path() / ("rillenhof-tagwrite-bench-" + std::to_string(::getpid()));
    std::vector<Row> rows;
    rows.push_back(bench(root, "Titel, ohne Bild", false, count));
    rows.push_back(bench(root, "Titel, Bild 200 KB", true, count));
    fs::remove_all(root);
    std::printf("| %d MP3-Dateien | write-tags (s) | kopieren + fsync (s) | Verhältnis | Ziel |\n|---|---:|---:|---:|---:|\n",
                count);
    bool ok = true;
    for (const Row& r : rows) {
        const double ratio = r.ours / r.reference;
        ok = ok && ratio <= kGoal;
        std::printf("| %s | %.3f | %.3f | %.2f | ≤ %.1f |\n", r.what.c_str(), r.ours, r.reference, ratio, kGoal);
    }
    return ok ? 0 : 1;
}
