// A scan over hundreds of damaged MP3 files (copies of a tagged file with bytes flipped, cut
// or inserted in the tag and the first frames) must answer for every file exactly once:
// a record, or unreadable. Whatever the libraries do with them, the scanning process goes on.
#include "core/audio/AudioRecordReader.h"
#include "core/audio/AudioScan.h"
#include "core/catalogue/ListData.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace rh;

TEST(FuzzedScan, EveryDamagedFileIsAnsweredOnce)
{
    rhtest::TempDir dir;
    const std::string seed = rhtest::makeMp3(dir, "seed.mp3", {"-V", "4"}, 2.0);
    rhtest::tagWithMutagen(seed, 3, {"TIT2=Grüße 東京", "TPE1=Müller", "APIC=2", "USLT=Text",
                                     "PRIV=Rillenhof|0103020061000200620002006300", "COMM=d|deu|Kommentar"});
    const std::string original = rhtest::readFile(seed);
    ASSERT_GT(original.size(), 4000u);

    std::mt19937 random(20261212);
    const int kFiles = 300;
    for (int i = 0; i < kFiles; ++i) {
        std::string bytes = original;
        const size_t region = std::min<size_t>(bytes.size(), 6000);
        switch (i % 4) {
        case 0: // flip a few bytes
        case 1:
            for (int k = 0, n = 1 + static_cast<int>(random() % 24); k < n; ++k)
                bytes[random() % region] = static_cast<char>(random());
            break;
        case 2: // cut the file short
            bytes.resize(random() % region);
            break;
        case 3: // insert sync-like bytes and large sizes
            bytes.insert(random() % region, std::string("\xFF\xFB\xFF\xFF\x7F\x7F\x7F\x7F", 8));
            break;
        }
        dir.write("fuzz/f" + std::to_string(i) + ".mp3", bytes);
    }

    const auto entries = scanFolder(dir.file("fuzz"), true, scanExtensions({}));
    ASSERT_EQ(entries.size(), static_cast<size_t>(kFiles));
    std::vector<FileJob> jobs;
    for (const auto& e : entries)
        jobs.push_back({e.path, e.path, e.facts});

    ReaderPool::Options options;
    options.timeout = std::chrono::milliseconds(10000);
    ReaderPool pool(options);
    AudioRecordReader reader(pool, true);
    std::vector<int> answers(jobs.size(), 0);
    size_t records = 0;
    reader.readMany(jobs, [&](size_t i, std::unique_ptr<CListData> r) {
        ++answers[i];
        records += r ? 1 : 0;
    });
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], 1) << jobs[i].storedPath;
    // Most damaged copies still have a frame header somewhere; a reader that gave up on
    // all of them would be broken.
    EXPECT_GT(records, static_cast<size_t>(kFiles / 2));
}
