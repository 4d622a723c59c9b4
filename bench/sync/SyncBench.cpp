// "Abgleichen" of a large collection against listing its folders, in the same run (warm cache):
//   rillenhof_sync_bench [files] [folder]   (default 100000, below the system's temporary folder)
// 1. Nothing changed: `rillenhof-cli update` (the whole process: loading the project, the walk,
//    the comparison) against `find FOLDER -printf '%s %T@ %p\n'`, and the comparison alone in
//    this process (project loaded) with the peak memory over that of the loaded project.
// 2. 1 % of the files changed, 1 % new, 1 % moved: the update against find plus a scan of
//    just the changed and new files.
// The files are tiny; those that get read are small real MP3 files (lame), the others
// placeholders of their own sizes and times that are never opened.
#include "core/audio/AudioRecordReader.h"
#include "core/audio/ReaderPool.h"
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/sync/DiskFileIdentity.h"
#include "core/sync/ProjectSync.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int64_t kBaseTime = 1500000000;
constexpr size_t kPerFolder = 1000;

double runSeconds(const std::string& command)
{
    const auto start = Clock::now();
    const int rc = std::system((command + " > /dev/null").c_str());
    if (rc != 0 && WEXITSTATUS(rc) != 0)
        std::fprintf(stderr, "Exit %d: %s\n", WEXITSTATUS(rc), command.c_str());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double bestOf3(const std::string& command)
{
    double best = runSeconds(command);
    for (int i = 0; i < 2; ++i)
        best = std::min(best, runSeconds(command));
    return best;
}

long statusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

void setTime(const std::string& path, int64_t t)
{
    const struct timespec times[2] {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

std::string pathOf(const fs::path& root, size_t i)
{
    char name[64];
    std::snprintf(name, sizeof name, "d%04zu/f%07zu.mp3", i / kPerFolder, i);
    return (root / name).string();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files and a project that records each of them as a scan would have.
void makeCollection(const fs::path& root, size_t count, const std::string& project)
{
    std::vector<std::unique_ptr<CListData>> owned;
    owned.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i % kPerFolder == 0)
            fs::create_directories(fs::path(pathOf(root, i)).parent_path());
        const std::string path = pathOf(root, i);
        const size_t size = 16 + i % 4093; // sizes and times of their own: moves are certain
        writeFile(path, std::string(size, 'x'));
        setTime(path, kBaseTime + static_cast<int64_t>(i));
        auto r = std::make_unique<CListData>(CListData::ForLoading {});
        r->setDateiname(path);
        r->m_nDateigroesse = static_cast<int32_t>(size);
        r->m_dtDatei = rh::DateTime::fromTimeT(kBaseTime + static_cast<int64_t>(i));
        r->m_dtListe = rh::DateTime::fromTimeT(kBaseTime + 100000000);
        r->setTitel("Titel " + std::to_string(i));
        r->setUser1("eigen");
        r->m_nSortNr = static_cast<int32_t>(i);
        owned.push_back(std::move(r));
    }
    std::vector<CListData*> all;
    for (auto& r : owned)
        all.push_back(r.get());
    rh::NullProgress progress;
    if (!rh::saveProjectFile(project, {}, all, {}, progress).ok)
        std::fprintf(stderr, "Projekt nicht geschrieben\n");
}

// The comparison alone, in this process: time and memory over that of the loaded project.
void inProcess(const std::string& project, const fs::path& root)
{
    const long before = statusKiB("VmRSS:");
    rh::NullProgress progress;
    auto loaded = rh::readProjectFile(project, {}, progress);
    const long loadedKiB = statusKiB("VmRSS:") - before;
    std::vector<CListData*> records;
    for (auto& r : loaded.records)
        records.push_back(r.get());
    rh::AudioRecordReader reader(rh::sharedReaderPool(), false);
    const rh::ReadRecordsFn read = [&](const std::vector<rh::FileJob>& jobs, const rh::AudioRecordReader::RecordFn& on,
                                       const std::function<bool()>& stop) { reader.readMany(jobs, on, stop); };
    rh::DiskFileIdentity identity(read);
    const auto start = Clock::now();
    const rh::SyncPlan plan = rh::planSync(records, {}, {{root.string()}, {}}, identity);
    const rh::SyncOutcome out = rh::applySync(plan, records, read, false);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long peakOver = statusKiB("VmHWM:") - before;
    std::printf("  im Prozess: %.3f s für %zu Zeilen (%zu unverändert); Projekt %.1f MiB, Spitze %.1f MiB (%.2f x)\n",
                seconds, records.size(), out.unchanged, loadedKiB / 1024.0, peakOver / 1024.0,
                loadedKiB > 0 ? static_cast<double>(peakOver) / loadedKiB : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const fs::path work = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / ("rillenhof-sync-bench-" + std::to_string(::getpid()));
    const fs::path root = work / "musik";
    const std::string project = (work / "p.rhof").string();
    const std::string cli = (fs::canonical("/proc/self/exe").parent_path() / "rillenhof-cli").string();
    fs::create_directories(work);
    std::printf("%zu Dateien unter %s\n", count, root.c_str());
    makeCollection(root, count, project);

    const std::string find = "find '" + root.string() + "' -printf '%s %T@ %p\\n'";
    const std::string update = "'" + cli + "' update '" + project + "' '" + root.string() + "'";
    runSeconds(find); // warm the cache
    const double findSeconds = bestOf3(find);
    const double updateSeconds = bestOf3(update);
    std::printf("Nichts geändert:\n  find: %.3f s, update: %.3f s, Verhältnis %.2f\n", findSeconds, updateSeconds,
                updateSeconds / findSeconds);
    inProcess(project, root);

    // 1 % each: retagged (a real MP3 of another size and time), new, moved to another folder.
    const fs::path source = work / "quelle.wav";
    std::system(("sox -n -r 22050 -c 1 '" + source.string() + "' synth 0.2 sine 440").c_str());
    std::system(("lame --quiet -b 32 '" + source.string() + "' '" + (work / "quelle.mp3").string() + "'").c_str());
    const std::string mp3 = readAll((work / "quelle.mp3").string());
    const size_t step = 100;
    const fs::path onlyRead = work / "nur-gelesen";
    fs::create_directories(onlyRead);
    fs::create_directories(root / "verschoben");
    for (size_t i = 0; i < count; i += step) {
        const std::string changed = pathOf(root, i);
        writeFile(changed, mp3);
        setTime(changed, kBaseTime - 1000);
        const std::string added = (root / "neu" / ("n" + std::to_string(i) + ".mp3")).string();
        fs::create_directories(fs::path(added).parent_path());
        writeFile(added, mp3);
        fs::rename(pathOf(root, i + 1), root / "verschoben" / ("v" + std::to_string(i) + ".mp3"));
        writeFile((onlyRead / ("c" + std::to_string(i) + ".mp3")).string(), mp3);
        writeFile((onlyRead / ("n" + std::to_string(i) + ".mp3")).string(), mp3);
    }
    const std::string scanRef = "'" + cli + "' scan '" + onlyRead.string() + "' -o '" + (work / "ref.rhof").string() + "'";
    runSeconds(find);
    const double find2 = bestOf3(find);
    double scanSeconds = 0;
    for (int i = 0; i < 3; ++i) {
        fs::remove(work / "ref.rhof");
        const double s = runSeconds(scanRef);
        scanSeconds = i == 0 ? s : std::min(scanSeconds, s);
    }
    const double changedSeconds = runSeconds(update);
    std::printf("1 %% geändert, 1 %% neu, 1 %% verschoben:\n  find + scan der geänderten und neuen: %.3f + %.3f s, "
                "update: %.3f s, Verhältnis %.2f\n",
                find2, scanSeconds, changedSeconds, changedSeconds / (find2 + scanSeconds));
    const double after = bestOf3(update);
    std::printf("  danach nichts mehr zu tun: update %.3f s\n", after);
    if (argc <= 2)
        fs::remove_all(work);
    return 0;
}
