// "Doppelte Titel suchen", as ratios against references in the same run:
//   same audio:   the payload hashes of N MP3s (tags in front, cold cache) against reading the
//                 same audio bytes with plain 1 MiB reads;
//   fingerprints: M files fingerprinted through the reader workers against fpcalc called once
//                 per file in a shell loop;
//   grouping:     20,000 cached fingerprints loaded from the cache file and grouped (seconds).
//
//   rillenhof_duplicates_bench [N=20000] [M=100]
#include "core/audio/AudioFingerprint.h"
#include "core/audio/ReaderPool.h"
#include "core/base/Ports.h"
#include "core/base/Wire.h"
#include "core/catalogue/ListData.h"
#include "core/duplicates/DuplicateSearch.h"
#include "core/duplicates/FileStampCache.h"
#include "core/duplicates/SoundGroups.h"

#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Wall time in seconds since `from`.
double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string readAll(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

int sh(const std::string& command) { return std::system(command.c_str()); }

// A minimal ID3v2.3 tag of `size` bytes of padding and a title.
std::string tag(int n)
{
    // For n = 7 the title has 7 bytes and the frame size field holds 8 (the title plus its
    // encoding byte), so the frame is 18 bytes and the tag body is 18 + 512 = 530.
    const std::string title = "Titel " + std::to_string(n);
    std::string frame = "TIT2";
    const uint32_t len = static_cast<uint32_t>(title.size() + 1);
    for (int i = 3; i >= 0; --i)
        frame += static_cast<char>((len >> (8 * i)) & 0xFF);
    frame += std::string(2, '\0') + '\0' + title;
    // The header size is written as four 7-bit bytes: 530 becomes 0, 0, 4, 18, so the whole tag is
    // 10 + 530 = 540 bytes.
    const uint32_t body = static_cast<uint32_t>(frame.size() + 512);
    std::string t = std::string("ID3\3\0\0", 6);
    for (int i = 3; i >= 0; --i)
        t += static_cast<char>((body >> (7 * i)) & 0x7F);
    return t + frame + std::string(512, '\0');
}

// `owned` keeps the records alive while `rows` holds the raw pointers the search takes; growing
// `owned` moves only the unique_ptrs, so earlier pointers stay valid.
struct Rows {
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> rows;
    void add(const std::string& path)
    {
        owned.push_back(std::make_unique<CListData>(path));
        rows.push_back(owned.back().get());
    }
};

// Only findDuplicates is timed; each row's key is its file name, and files it could not read are
// reported without changing the returned time.
double timeSearch(Rows& r, rh::DuplicateKind kind, rh::ReaderPool& pool)
{
    rh::NullProgress progress;
    rh::DuplicateOptions options;
    options.kind = kind;
    const rh::DuplicateSearchInput input {r.rows, [](const CListData& row) { return std::string(row.dateiname()); }};
    const auto t = Clock::now();
    const rh::DuplicateResult result = rh::findDuplicates(input, options, pool, progress);
    const double s = seconds(t);
    if (!result.failed.empty())
        std::fprintf(stderr, "%zu Dateien nicht lesbar, z. B. %s: %s\n", result.failed.size(),
                     result.failed.front().path.c_str(), result.failed.front().reason.c_str());
    return s;
}

void sameAudio(const std::string& dir, int n, rh::ReaderPool& pool)
{
    const std::string wav = dir + "/ton.wav", mp3 = dir + "/ton.mp3";
    // This needs sox and lame on the PATH: it makes one second of a 440 Hz sine, encoded at 128
    // kbit/s, as the shared audio body, and the command's result is not checked.
    sh("sox -n -r 44100 -c 2 -b 16 " + wav + " synth 1 sine 440 2>/dev/null && lame --quiet -b 128 " + wav + " " + mp3);
    std::string audio = readAll(mp3);
    Rows rows;
    std::vector<std::pair<std::string, size_t>> files; // path, where the audio starts
    fs::create_directories(dir + "/mp3");
    for (int i = 0; i < n; ++i) {
        // Each file other audio: a number in the last frame's data.
        for (int b = 0; b < 4; ++b)
            audio[audio.size() - 20 + static_cast<size_t>(b)] = static_cast<char>((i >> (8 * b)) & 0xFF);
        const std::string path = dir + "/mp3/" + std::to_string(i) + ".mp3";
        // The tag length grows with the digits of i, so the audio starts at a different offset in
        // files with numbers of different length.
        const std::string t = tag(i);
        writeAll(path, t + audio);
        files.push_back({path, t.size()});
        rows.add(path);
    }
    // Reads each file from its recorded audio offset in 1 MiB pread calls until end of file or an
    // error, touching only the audio bytes the hashes cover.
    const auto reference = [&] {
        const auto t = Clock::now();
        std::vector<char> buffer(1 << 20);
        size_t total = 0;
        for (const auto& [path, from] : files) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            for (off_t at = static_cast<off_t>(from);;) {
                const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
                if (got <= 0)
                    break;
                total += static_cast<size_t>(got);
                at += got;
            }
            ::close(fd);
        }
        if (total == 0)
            std::fprintf(stderr, "nichts gelesen\n");
        return seconds(t);
    };
    reference(); // the files into the page cache, as for both runs below
    const double ref = reference();
    // Removes the stored payload hashes so the search has to hash every file.
    fs::remove(rh::rillenhofCacheFolder() + "/payload-hashes.bin");
    const double ours = timeSearch(rows, rh::DuplicateKind::SameAudio, pool);
    std::printf("gleiche Audiodaten, %d MP3 (kalter Cache): %.3f s, Audiodaten lesen: %.3f s, Verhältnis %.2f (Ziel <= 1.3)\n",
                n, ours, ref, ours / ref);
}

void fingerprints(const std::string& dir, int m, rh::ReaderPool& pool)
{
    fs::create_directories(dir + "/fp");
    Rows rows;
    std::string list;
    for (int i = 0; i < m; ++i) {
        const std::string wav = dir + "/fp/" + std::to_string(i) + ".wav", mp3 = dir + "/fp/" + std::to_string(i) + ".mp3";
        // Each file is a thirty-second plucked tone of 110 + 7i Hz, so every file sounds
        // different; the WAV is deleted after encoding.
        sh("sox -n -r 44100 -c 2 -b 16 " + wav + " synth 30 pluck " + std::to_string(110 + 7 * i) + " 2>/dev/null && lame --quiet -b 128 "
           + wav + " " + mp3 + " && rm " + wav);
        rows.add(mp3);
        list += " " + mp3;
    }
    // fpcalc once per file, as a shell loop would call it; the page cache warm for both.
    const std::string loop = "for f in" + list + "; do fpcalc -raw \"$f\" >/dev/null; done";
    sh(loop);
    auto t = Clock::now();
    // The first run of the loop only warms the page cache; this second run is the one that is
    // timed.
    sh(loop);
    const double ref = seconds(t);
    // Removes the stored fingerprints so every file goes through the reader workers.
    fs::remove(rh::rillenhofCacheFolder() + "/fingerprints.bin");
    const double ours = timeSearch(rows, rh::DuplicateKind::SameSound, pool);
    std::printf("Fingerabdrücke, %d MP3 zu 30 s (%d Worker): %.3f s, fpcalc-Schleife: %.3f s, Verhältnis %.2f (Ziel <= 0.5)\n", m,
                pool.workerCount(), ours, ref, ours / ref);
}

void grouping(const std::string& dir)
{
    constexpr int kPrints = 20000;
    constexpr size_t kItems = 950; // two minutes
    std::mt19937 rng(5);
    // The cache file sits in the temporary folder, not in the cache folder the other two parts
    // use.
    const std::string cachePath = dir + "/fingerprints.bin";
    {
        rh::FileStampCache cache = rh::FileStampCache::atPath(cachePath);
        const std::string file = dir + "/stamp";
        writeAll(file, "x");
        // All entries share the stamp of one small file, and the timed part takes the stamp of the
        // same file, so every lookup uses the stamp its entry was stored with.
        const rh::ProjectFileStamp stamp = rh::ProjectFileStamp::of(file);
        std::vector<uint32_t> items(kItems);
        // Prints with i % 10 == 1 copy the previous items with one bit flipped in one item, so
        // pairs 0 and 1, 10 and 11, and so on are near copies: 2,000 pairs, the group count
        // printed as the target.
        for (int i = 0; i < kPrints; ++i) {
            if (i % 10 != 1) // every tenth a near copy of the one before
                for (uint32_t& v : items)
                    v = rng();
            else
                items[static_cast<size_t>(rng() % kItems)] ^= 1u << (rng() % 32);
            rh::WireWriter w;
            // Each value holds a 32-bit number first and then the encoded items; the reader skips
            // the number and reuses 200000 for each SoundPrint.
            w.i32(200000);
            w.str(rh::encodeFingerprintItems(items));
            cache.store(dir + "/" + std::to_string(i), stamp, w.take());
        }
        // Writes the cache to disk so the timed part below loads it from the file.
        cache.save();
    }
    // The clock starts before the cache is opened, so loading, decoding and grouping are all timed
    // together.
    const auto t = Clock::now();
    rh::FileStampCache cache = rh::FileStampCache::atPath(cachePath);
    const rh::ProjectFileStamp stamp = rh::ProjectFileStamp::of(dir + "/stamp");
    std::vector<std::vector<uint32_t>> prints;
    for (int i = 0; i < kPrints; ++i) {
        const std::optional<std::string> value = cache.lookup(dir + "/" + std::to_string(i), stamp);
        rh::WireReader r(*value); // reads from `value`, which must outlive it
        r.i32();
        prints.push_back(rh::decodeFingerprintItems(r.str()));
    }
    std::vector<rh::SoundPrint> sound;
    for (const auto& p : prints)
        sound.push_back({p, 200000});
    const auto groups = rh::groupBySound(sound, {});
    std::printf("Gruppieren von %d Fingerabdrücken aus dem Cache: %.3f s, %zu Gruppen (Ziel <= 5 s, %d Gruppen)\n", kPrints,
                seconds(t), groups.size(), kPrints / 10);
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int m = argc > 2 ? std::atoi(argv[2]) : 100;
    // mkdtemp replaces the X's to create a new folder, so parallel runs do not share files.
    char pattern[] = "/tmp/rillenhof-dup-bench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    ::setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1); // never the user's own cache
    // One reader pool serves all three parts, and the fingerprint line prints its worker count.
    rh::ReaderPool pool;
    sameAudio(dir, n, pool);
    fingerprints(dir, m, pool);
    grouping(dir);
    fs::remove_all(dir);
    return 0;
}
