/*
 * Exercises the scan path from extension list to project comparison and record reading.
 * scanExtensions turns a FileTypeChoice into upper-case extensions, and scanMatches tests names
 * against them. scanFolder walks a folder, recursively only when asked. projectPathKeys maps
 * stored record paths through the project's prefix substitution, and compareWithProject marks
 * which found files the project lacks. The entries' facts then go into FileJobs for
 * AudioRecordReader, and expandDroppedPaths filters dropped paths the same way.
 */
#include "core/audio/AudioScan.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace rh;

namespace {

// Reduces entries to their sorted file names, so expectations depend neither on walk order nor on
// where the temporary folder lies.
std::vector<std::string> names(const std::vector<ScanEntry>& entries)
{
    std::vector<std::string> v;
    for (const auto& e : entries)
        v.push_back(std::filesystem::path(e.path).filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(AudioScan, ExtensionRule)
{
    // An empty choice gives all eleven extensions in this order; MIDI files have two, ".MIDI" and
    // ".MID".
    const auto all = scanExtensions({});
    EXPECT_EQ(all, (std::vector<std::string> {".WAV", ".MP3", ".MIDI", ".MID", ".WMA", ".M4A", ".FLAC", ".OGG",
                                              ".OGA", ".OPUS", ".AIF"}));
    struct Case { const char* name; bool match; };
    // Matching ignores case and takes the last extension. A name matches when its extension starts
    // with a listed one, so "a.MP3X" and "a.aiff" match. "a.mp" and "a.fla" do not, being shorter
    // than any listed extension, and "mp3" has no dot at all.
    for (const Case c : {Case{"a.mp3", true}, Case{"a.MP3X", true}, Case{"x.mid", true}, Case{"y.Midi", true},
                         Case{"mp3", false}, Case{"a.mp", false}, Case{"a.ogg", true}, Case{"a.b.wav", true},
                         Case{"a.flac", true}, Case{"a.oga", true}, Case{"a.Opus", true}, Case{"a.aiff", true},
                         Case{"a.aif", true}, Case{"a.fla", false}, Case{"a.og", false}})
        EXPECT_EQ(scanMatches(c.name, all), c.match) << c.name;
    // Turning off the first five choices removes ".MP3", so "a.mp3" no longer matches.
    EXPECT_FALSE(scanMatches("a.mp3", scanExtensions({false, false, false, false, false})));
    const rh::FileTypeChoice onlyNew {false, false, false, false, false, true, true, true, true};
    // Four true flags give five extensions, so one flag stands for two of them.
    EXPECT_EQ(scanExtensions(onlyNew), (std::vector<std::string> {".FLAC", ".OGG", ".OGA", ".OPUS", ".AIF"}));
    // The opposite choice keeps the first five types and drops the newer ones, so "a.flac" fails.
    const rh::FileTypeChoice onlyOld {true, true, true, true, true, false, false, false, false};
    EXPECT_FALSE(scanMatches("a.flac", scanExtensions(onlyOld)));
}

TEST(AudioScan, WalksSubfoldersOnlyWhenAskedAndComparesWithTheProject)
{
    rhtest::TempDir dir;
    dir.write("Musik/a.mp3", "x");
    dir.write("Musik/Song.MP3", "x");
    dir.write("Musik/notiz.txt", "x");
    dir.write("Musik/Unter/b.wav", "x");
    dir.write("Musik/Unter/c.mid", "x");
    const std::string root = dir.file("Musik");
    const auto ext = scanExtensions({});
    // Without recursion only the two files directly in Musik are found; "notiz.txt" never is,
    // whatever the depth.
    EXPECT_EQ(names(scanFolder(root, false, ext)), (std::vector<std::string> {"Song.MP3", "a.mp3"}));
    const auto entries = scanFolder(root, true, ext);
    EXPECT_EQ(names(entries), (std::vector<std::string> {"Song.MP3", "a.mp3", "b.wav", "c.mid"}));
    // With the first five types off, none of the mp3, wav and mid files survive even a recursive
    // walk.
    EXPECT_TRUE(scanFolder(root, true, scanExtensions({false, false, false, false, false})).empty());

    // The project holds Song.MP3 under a stored prefix that the substitution maps (its old
    // prefix matches in any case), and a song.mp3 that is another file.
    CProjektData params;
    params.add("X:\\SAMMLUNG", root, true);
    CListData known("X:\\Sammlung\\Song.MP3");
    CListData other("X:\\Sammlung\\song.mp3");
    const auto keys = projectPathKeys({&known, &other}, params);
    // With false, every entry gets a row, and selected is true only for files the project lacks.
    // "song.mp3" maps to a path no found file has, so it selects nothing away.
    const auto rows = compareWithProject(entries, keys, false);
    ASSERT_EQ(rows.size(), 4u);
    for (const ScanRow& r : rows)
        EXPECT_EQ(r.selected, entries[r.entry].path.find("Song.MP3") == std::string::npos) << entries[r.entry].path;
    // With true, only rows for new files come back: four entries minus the known Song.MP3 leaves
    // three.
    EXPECT_EQ(compareWithProject(entries, keys, true).size(), 3u);
}

TEST(AudioScan, OnlyNewComparesPathsByteForByte)
{
    rhtest::TempDir dir;
    // The five names differ only by case, contain a backslash inside one file name, or carry a
    // non-ASCII byte. A case-sensitive file system keeps all of them apart.
    for (const char* name : {"Song.mp3", "song.mp3", "SONG.MP3", "AC\\DC.mp3", "M\xFCsik.mp3"})
        dir.write(std::string("Musik/") + name, name);
    // A real subfolder "AC" makes "AC/DC.mp3" a different path from the file named "AC\DC.mp3".
    dir.write("Musik/AC/DC.mp3", "x");
    const auto entries = scanFolder(dir.file("Musik"), true, scanExtensions({}));
    ASSERT_EQ(entries.size(), 6u);
    // The project has all but AC/DC.mp3, two of them under a stored Windows path.
    CProjektData params;
    params.add("X:\\Alt", dir.file("Musik"), true);
    std::vector<CListData> records;
    records.reserve(5);
    for (const char* stored : {"X:\\Alt\\Song.mp3", "X:\\Alt\\song.mp3"})
        records.emplace_back(stored);
    for (const char* name : {"SONG.MP3", "AC\\DC.mp3", "M\xFCsik.mp3"})
        records.emplace_back(dir.file(std::string("Musik/") + name));
    std::vector<const CListData*> pointers;
    for (const CListData& r : records)
        pointers.push_back(&r);
    // Every file but the one in the subfolder AC has a record matching it byte for byte. The
    // real-path record "AC\DC.mp3" names the file with the backslash, not the subfolder file, so
    // exactly one new row remains.
    const auto rows = compareWithProject(entries, projectPathKeys(pointers, params), true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(entries[rows[0].entry].path, dir.file("Musik/AC/DC.mp3"));
}

TEST(AudioRecordReader, RecordsByExtension)
{
    rhtest::TempDir dir;
    // A two-second MP3 at 128 kbit/s with a title and an artist that contain non-ASCII letters.
    const std::string mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "128", "--tt", "Grüße", "--ta", "Müller"}, 2.0);
    const std::string wav = rhtest::makeWav(dir, "ton.WAV", 3.5);
    const std::string empty = dir.write("leer.mp3", "");
    const std::string midi = dir.write("stück.mid", "MThd");
    const std::string midi2 = dir.write("stück2.MIDI", "MThd");
    const std::string text = dir.write("liesmich.txt", "hallo");

    AudioRecordReader reader(sharedReaderPool(), false);
    std::vector<FileJob> jobs;
    // Each job carries its path twice and no facts, so the reader finds size and time itself.
    for (const std::string& p : {mp3, wav, empty, midi, midi2, text})
        jobs.push_back({p, p, std::nullopt});
    std::vector<std::unique_ptr<CListData>> records(jobs.size());
    // The callback receives the job's index, and each record is stored at that slot.
    reader.readMany(jobs, [&](size_t i, std::unique_ptr<CListData> r) { records[i] = std::move(r); });

    ASSERT_TRUE(records[0]);
    EXPECT_EQ(records[0]->m_nDateityp, DATEITYP_MP3);
    EXPECT_EQ(records[0]->titel(), "Grüße");
    EXPECT_EQ(records[0]->interpret(), "Müller");
    EXPECT_EQ(records[0]->m_nBitRate, 128);
    EXPECT_EQ(records[0]->m_nLaenge, 2);
    EXPECT_TRUE(records[0]->m_dtDatei.isValid());

    ASSERT_TRUE(records[1]);
    EXPECT_EQ(records[1]->m_nDateityp, DATEITYP_WAV);
    EXPECT_EQ(records[1]->version(), "PCM");
    // The WAV lasts 3.5 seconds and reads as 4, while the two-second MP3 reads as 2.
    EXPECT_EQ(records[1]->m_nLaenge, 4);

    // An empty result means the file is unreadable; an empty MP3 yields no record at all.
    EXPECT_FALSE(records[2]) << "a zero-byte MP3 is unreadable";

    ASSERT_TRUE(records[3] && records[4]);
    // Both files hold only "MThd"; the version follows the spelling of the extension, ".mid"
    // giving "MID" and ".MIDI" giving "MIDI".
    EXPECT_EQ(records[3]->version(), "MID");
    EXPECT_EQ(records[4]->version(), "MIDI");
    EXPECT_EQ(records[4]->m_nDateityp, DATEITYP_MIDI);

    // A file of unknown type still gets a record: its size is the five bytes of "hallo" and its
    // version is empty.
    ASSERT_TRUE(records[5]);
    EXPECT_EQ(records[5]->m_nDateityp, DATEITYP_UNBEKANNT);
    EXPECT_EQ(records[5]->m_nDateigroesse, 5);
    EXPECT_EQ(records[5]->version(), "");
}

// The walk of a scan leaves size and time to the reading: the worker tells them for an MP3
// file, and they are looked up for the others.
TEST(AudioScan, ScannedFilesGetTheSizeAndTimeOfTheirFile)
{
    rhtest::TempDir dir;
    const std::string midi = dir.write("Musik/Unter/stück.mid", "MThd");
    const std::string wav = rhtest::makeWav(dir, "Musik/ton.wav", 1.0);
    const std::string mp3 = dir.file("Musik/lied.mp3");
    std::filesystem::rename(rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 1.0), mp3);
    // Three distinct times, so a record given another file's time fails the check.
    const std::time_t times[] = {1500000000, 1600000000, 1700000000};
    const std::string paths[] = {mp3, wav, midi};
    for (size_t i = 0; i < 3; ++i) {
        const timespec t[2] = {{times[i], 0}, {times[i], 0}};
        // Sets both access and modification time of each file to its chosen time.
        ASSERT_EQ(::utimensat(AT_FDCWD, paths[i].c_str(), t, 0), 0);
    }
    std::vector<FileJob> jobs;
    for (const ScanEntry& e : scanFolder(dir.file("Musik"), true, scanExtensions({})))
        jobs.push_back({e.path, e.path, e.facts});
    ASSERT_EQ(jobs.size(), 3u);
    std::map<std::string, std::unique_ptr<CListData>> records;
    AudioRecordReader(sharedReaderPool(), false).readMany(jobs, [&](size_t i, std::unique_ptr<CListData> r) {
        // Records are keyed by stored path, so they can be looked up by the expected paths below.
        records[jobs[i].storedPath] = std::move(r);
    });
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(records[paths[i]]) << paths[i];
        EXPECT_EQ(records[paths[i]]->m_nDateigroesse, static_cast<int32_t>(std::filesystem::file_size(paths[i])))
            << paths[i];
        EXPECT_EQ(records[paths[i]]->m_dtDatei, DateTime::fromTimeT(times[i])) << paths[i];
    }
}

TEST(AudioScan, DroppedPathsBecomeAudioFilesAndProjects)
{
    rhtest::TempDir dir;
    dir.write("drop/a.mp3", "x");
    dir.write("drop/tief/b.m4a", "x");
    dir.write("drop/c.txt", "x");
    const std::string project = dir.write("alt.RHOF", "2");
    const std::string wav = dir.write("einzeln.wav", "x");
    const std::string text = dir.write("text.txt", "x");
    FileTypeChoice noM4a;
    noM4a.m4a = false;
    // The missing "fehlt.mp3" and both .txt files give nothing. The project file counts despite
    // its upper-case extension, and with m4a switched off b.m4a is absent too.
    auto found = expandDroppedPaths({dir.file("drop"), project, wav, text, dir.file("fehlt.mp3")}, noM4a);
    std::vector<std::string> got;
    for (const auto& p : found)
        got.push_back(std::filesystem::path(p).filename().string());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string> {"a.mp3", "alt.RHOF", "einzeln.wav"}));
}
