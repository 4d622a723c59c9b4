// `duplicates`: spoken recordings as WAV and MP3 (128, 320 kbit/s, VBR) in several folders plus an
// exact copy under another name, scanned into a project.
#include "cli/CliProjectFile.h"
#include "support/AudioFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using rhtest::runCli;
using rhtest::runProcess;
using rhtest::TempDir;

// SetUp builds two recordings, each as a WAV in musik/wav<n> plus three MP3 encodings in
// musik/mp3/<n>, adds one byte copy of the first recording's 128 kbit/s file, and scans the music
// folder into p.rhof.
class DuplicatesCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* sentences[] = {"Heute regnet es in der ganzen Stadt, und niemand hat einen Schirm dabei.",
                                   "Die Katze schläft auf dem warmen Ofen, bis der Winter vorbei ist."};
        // r runs over 0 and 1; n is the suffix 1 or 2 for folders and titles, and the last
        // makeSpokenRecording argument works out to 330 for the first recording and 440 for the
        // second.
        for (int r = 0; r < 2; ++r) {
            const std::string n = std::to_string(r + 1);
            std::filesystem::create_directories(dir.file("musik/wav" + n));
            std::filesystem::create_directories(dir.file("musik/mp3/" + n));
            const std::string wav = rhtest::makeSpokenRecording(dir, "musik/wav" + n + "/aufnahme.wav", sentences[r], 330 + 110 * r);
            // Three lame runs per WAV: constant 128 and 320 kbit/s and VBR quality 2. The title
            // tag is the file name plus the recording number, and a failing lame run stops SetUp.
            for (const auto& [name, options] : {std::pair<std::string, std::vector<std::string>> {"a128.mp3", {"-b", "128"}},
                                                {"b320.mp3", {"-b", "320"}},
                                                {"cvbr.mp3", {"-V", "2"}}}) {
                std::vector<std::string> args = {"--quiet", "--tt", name + " " + n};
                args.insert(args.end(), options.begin(), options.end());
                args.insert(args.end(), {wav, dir.file("musik/mp3/" + n + "/" + name)});
                ASSERT_EQ(runProcess("/usr/bin/lame", args).exitCode, 0);
            }
        }
        // The copy has the same bytes as mp3/1/a128.mp3 under another name and folder, which is
        // what the plain duplicates search must find.
        std::filesystem::copy_file(dir.file("musik/mp3/1/a128.mp3"), dir.file("musik/kopie von eins.mp3"));
        // The side files next to each recording are removed so the scan sees only the two WAVs,
        // six encodings and the copy, which gives 5 files for recording 1 and 4 for recording 2.
        for (const char* leftover : {"musik/wav1/aufnahme.wav.speech.wav", "musik/wav1/aufnahme.wav.bed.wav",
                                     "musik/wav2/aufnahme.wav.speech.wav", "musik/wav2/aufnahme.wav.bed.wav"})
            std::filesystem::remove(dir.file(leftover));
        project = dir.file("p.rhof");
        const auto scan = runCli({"scan", dir.file("musik"), "-o", project});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
    }

    TempDir dir;
    std::string project;
};

TEST_F(DuplicatesCli, SameAudioFindsTheCopyAndSoundFindsEveryEncodingBestFirst)
{
    // Without options only identical audio data groups files, so the copy and its source form the
    // single group.
    const auto same = runCli({"duplicates", project});
    ASSERT_EQ(same.exitCode, 0) << same.err;
    EXPECT_TRUE(same.out.starts_with("Gruppe 1 (2 Dateien, gleiche Audiodaten):\n  * ")) << same.out;
    EXPECT_TRUE(same.out.ends_with("\n\n1 Gruppe(n) doppelter Titel.\n")) << same.out;
    for (const char* copy : {"musik/kopie von eins.mp3", "musik/mp3/1/a128.mp3"})
        EXPECT_NE(same.out.find(dir.file(copy) + "\tMP3\t128 kbit/s\t"), std::string::npos) << same.out;

    const auto sound = runCli({"duplicates", project, "--klang"});
    ASSERT_EQ(sound.exitCode, 0) << sound.err;
    // Two groups, each with the WAV first, then 320 kbit/s; the files of one recording never in the other's group.
    std::vector<std::string> blocks;
    // Splits stdout at blank lines; whatever follows the last blank line, such as the closing
    // count, is never pushed, so blocks holds only the groups.
    for (size_t from = 0, end; (end = sound.out.find("\n\n", from)) != std::string::npos; from = end + 2)
        blocks.push_back(sound.out.substr(from, end - from));
    ASSERT_EQ(blocks.size(), 2u) << sound.out;
    for (const std::string& block : blocks) {
        const bool one = block.find("wav1") != std::string::npos;
        const std::string n = one ? "1" : "2";
        SCOPED_TRACE(block);
        EXPECT_NE(block.find(std::string(one ? " (5 Dateien" : " (4 Dateien") + ", gleich klingend):\n  * "
                             + dir.file("musik/wav" + n + "/aufnahme.wav") + "\tWAV\t"),
                  std::string::npos);
        // The line after the first starred line is the second-best file, which must be the 320
        // kbit/s encoding, indented four spaces and without a star.
        const size_t second = block.find('\n', block.find("  * ")) + 1;
        EXPECT_EQ(block.substr(second, 4 + dir.file("musik/mp3/" + n + "/b320.mp3").size()),
                  "    " + dir.file("musik/mp3/" + n + "/b320.mp3"));
        // Neither the other recording's MP3 folder nor its WAV folder may appear in this group.
        EXPECT_EQ(block.find(one ? "/2/" : "/1/"), std::string::npos);
        EXPECT_EQ(block.find(one ? "wav2" : "wav1"), std::string::npos);
    }
}

TEST_F(DuplicatesCli, MarkingStoresAllButTheBestAndJsonTellsTheSame)
{
    // --markieren stores the marks in the project while --json reports the groups, so one run
    // feeds both checks below.
    const auto json = runCli({"duplicates", project, "--klang", "--markieren", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const std::string file = dir.write("d.json", json.out);
    // Group sizes 4 and 5 leave 3 + 4 = 7 non-best files, which the script prints after checking
    // that the first file of each group, and only that one, is the best and is a WAV.
    const auto check = runProcess("/usr/bin/python3", {"-c", R"PY(
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["art"] == "klang", d
sizes = sorted(len(g) for g in d["gruppen"])
assert sizes == [4, 5], sizes
for g in d["gruppen"]:
    assert g[0]["bester"] and g[0]["typ"] == "WAV", g[0]
    assert not any(f["bester"] for f in g[1:])
print(sum(len(g) - 1 for g in d["gruppen"]))
)PY", file});
    ASSERT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, "7\n");

    // Column 9 gives the file name; with --kennzeichen each line starts with the flag, and M
    // counts as marked here.
    const auto marks = rhtest::tableLines(runCli({"list", project, "--kennzeichen", "--columns", "9"}));
    int marked = 0;
    for (const std::string& line : marks) {
        const bool isMarked = line.starts_with("M");
        marked += isMarked;
        // A row is marked exactly when it is not a WAV: the six encodings and the copy, the seven
        // counted by the script.
        EXPECT_EQ(isMarked, line.find(".wav") == std::string::npos) << line;
    }
    EXPECT_EQ(marked, 7);
}

TEST_F(DuplicatesCli, UnreadableFilesAreListedAndEndWithThree)
{
    // Deleted after the scan, so the project still lists the file but it can no longer be read.
    std::filesystem::remove(dir.file("musik/mp3/2/cvbr.mp3"));
    const auto r = runCli({"duplicates", project});
    // Exit 3 means the search finished with unreadable files: they are named on stderr while the
    // group of identical data is still printed; an unknown option exits with 1 instead.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("Die folgenden Dateien konnten nicht eingelesen werden"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir.file("musik/mp3/2/cvbr.mp3")), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("1 Gruppe(n)"), std::string::npos);
    EXPECT_EQ(runCli({"duplicates", project, "--unsinn"}).exitCode, 1);
}

} // namespace
