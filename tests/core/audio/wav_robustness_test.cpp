// The WAV reader on damaged files of our own and on the third-party corpus: every file is
// read or refused, never a crash or a read out of bounds (run under the sanitizers too).
#include "core/audio/Util_WAV.h"

#include <gtest/gtest.h>
#include <taglib/wavfile.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// One row of what a file should give: whether the reader accepts it and, if it does, the format
// name, channel text, sample rate and whole seconds it reports. Rows for refused files set only
// read and keep the other defaults.
struct Expected {
    bool read;
    const char* version = "";
    const char* channels = "";
    uint32_t sampleRate = 0;
    uint32_t seconds = 0;
};

} // namespace

// Every .wav in the damaged-audio folder needs a row in the table, and the count seen must equal
// the table's size. A file missing from either side therefore fails the test.
TEST(WavRobustness, DamagedFilesAreReadOrRefused)
{
    // What is left of a format is used; without one the file is refused.
    const std::map<std::string, Expected> expected = {
        {"empty.wav", {false}},
        {"riff-header-only.wav", {false}},
        {"fmt-cut-short.wav", {false}},
        {"list-ffffffff-before-fmt.wav", {false}},
        {"zero-chunks-only.wav", {false}},
        {"random.wav", {false}},
        {"random-after-riff-header.wav", {false}},
        {"sizes-ffffffff.wav", {true, "PCM", "Stereo", 8000, 0}},
        {"data-ffffffff.wav", {true, "PCM", "Stereo", 8000, 0}},
        {"rf64-without-ds64.wav", {true, "PCM", "Stereo", 8000, 0}},
        {"rf64-ds64-ffffffffffffffff.wav", {true, "PCM", "Stereo", 8000, 0}},
    };
    // The folder is found under the source-tree prefix RILLENHOF_SOURCE_DIR, so the test does not
    // depend on the working directory.
    const fs::path folder = fs::path(RILLENHOF_SOURCE_DIR) / "tests/data/damaged-audio";
    int seen = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Other files are skipped before counting, so they need no row and do not change the count
        // checked at the end.
        if (e.path().extension() != ".wav")
            continue;
        ++seen;
        SCOPED_TRACE(name);
        const auto it = expected.find(name);
        // ASSERT returns from the whole test, so the first unlisted file stops the loop rather
        // than only its own iteration.
        ASSERT_NE(it, expected.end()) << "add the new file to the table";
        WavInfo info;
        // For refused files only this return value is checked; their info fields are not looked
        // at.
        ASSERT_EQ(CUtil_WAV::read(e.path().string(), info), it->second.read);
        if (!it->second.read)
            continue;
        EXPECT_EQ(info.version, it->second.version);
        EXPECT_EQ(info.channelText, it->second.channels);
        EXPECT_EQ(info.sampleRate, it->second.sampleRate);
        EXPECT_EQ(info.lengthSeconds, it->second.seconds);
    }
    // Catches a table row whose file is no longer in the folder.
    EXPECT_EQ(seen, static_cast<int>(expected.size()));
}

// The shared corpus may be absent, so the test is skipped then. Names in the table get their exact
// values checked, and every other WAV only has to be read or refused. Each file the reader accepts
// is also compared with TagLib where TagLib gives a rate.
TEST(WavRobustness, EveryCorpusWavIsReadOrRefused)
{
    const fs::path corpus = fs::path(RILLENHOF_SHARED_DIR) / "corpus";
    if (!fs::exists(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    // Files whose contents we know; any other WAV must just be read or refused.
    const std::map<std::string, Expected> known = {
        {"empty.wav", {true, "PCM", "Stereo", 1000, 4}},
        {"alaw.wav", {true, "ALAW", "Stereo", 8000, 4}},
        {"float64.wav", {true, "IEEE_FLOAT", "Stereo", 44100, 0}},
        {"rf64.wav", {true, "PCM", "Stereo", 48000, 0}},
        {"uint8we.wav", {true, "PCM", "Stereo", 8000, 3}},
        {"infloop.wav", {true, "PCM", "Mono", 11025, 1}},
        {"zero-size-chunk.wav", {true, "PCM", "Stereo", 44100, 0}},
        {"silence-2s-PCM-44100-16-ID3v23.wav", {true, "PCM", "Stereo", 44100, 2}},
        {"segfault.wav", {false}},
        {"invalid-chunk.wav", {false}},
    };
    int wavs = 0;
    // Subfolders are walked too, and rows are matched by file name alone, so two same-named files
    // in different subfolders share one row.
    for (const auto& e : fs::recursive_directory_iterator(corpus)) {
        if (!e.is_regular_file() || e.path().extension() != ".wav")
            continue;
        ++wavs;
        const std::string path = e.path().string();
        SCOPED_TRACE(path);
        WavInfo info;
        const bool read = CUtil_WAV::read(path, info);
        // Files without a row only have to be read or refused without a crash.
        if (const auto it = known.find(e.path().filename().string()); it != known.end()) {
            ASSERT_EQ(read, it->second.read);
            if (read) {
                EXPECT_EQ(info.version, it->second.version);
                EXPECT_EQ(info.channelText, it->second.channels);
                EXPECT_EQ(info.sampleRate, it->second.sampleRate);
                EXPECT_EQ(info.lengthSeconds, it->second.seconds);
            }
        }
        // Where TagLib reads the format as well (not RF64, for one), both readers agree.
        TagLib::RIFF::WAV::File other(path.c_str());
        // The comparison needs both readers to accept the file and TagLib to report a positive
        // rate. A zero rate from TagLib leaves out formats it does not read. The casts are there
        // because TagLib reports int.
        if (read && other.isValid() && other.audioProperties() && other.audioProperties()->sampleRate() > 0) {
            EXPECT_EQ(static_cast<int>(info.sampleRate), other.audioProperties()->sampleRate());
            EXPECT_EQ(static_cast<int>(info.channels), other.audioProperties()->channels());
        }
    }
    // Keeps an empty corpus folder from passing without checking anything.
    EXPECT_GT(wavs, 0);
}
