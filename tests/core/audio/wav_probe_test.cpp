// rillenhof-cli probe: one tab-separated line of record fields per file.
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// getline drops a field that would follow a trailing tab, so it is added back below. "a\t" gives
// {"a", ""}, and empty fields in the middle are kept anyway.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        out.push_back(f);
    if (!line.empty() && line.back() == '\t')
        out.emplace_back();
    return out;
}

// Splits at '\n'; a final newline adds no empty line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

} // namespace

TEST(ProbeCommand, OneLinePerFileAndUnreadableFilesNamed)
{
    rhtest::TempDir dir;
    const std::string wav = rhtest::makeWav(dir, "song.wav", 3.5);
    const std::string broken = dir.write("broken.wav", std::string("RIFF\x04\0\0\0WAVE", 12));
    const std::string midi = dir.write("tune.MID", "MThd");
    const std::string tabbed = dir.write("odd\tname.txt", "x");

    // A valid WAV, a WAV with only its RIFF header, an upper-case .MID file, a name containing a
    // tab and a missing file. The unreadable ones make the exit code 1 and are named on stderr.
    const auto r = rhtest::runCli({"probe", wav, broken, midi, tabbed, dir.file("missing.wav")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(broken), std::string::npos);
    EXPECT_NE(r.err.find("missing.wav"), std::string::npos);

    const auto out = lines(r.out);
    // Only the three readable files give a line.
    ASSERT_EQ(out.size(), 3u) << r.out;
    // path, type, version, channels, bit rate, sample rate, length, VBR, then the tag texts
    const std::vector<std::string> song = {wav, "WAV", "PCM", "Stereo", "1411", "44100", "4", "0",
                                           "",  "",    "",    "",       "",     "",      ""};
    EXPECT_EQ(fields(out[0]), song);
    EXPECT_EQ(fields(out[1])[1], "MIDI");
    EXPECT_EQ(fields(out[1])[2], "MID");
    // The tab in the path is written as backslash and t, so the line still splits into the right
    // fields.
    EXPECT_EQ(fields(out[2])[0], dir.file("odd\\tname.txt"));
    // Even a file of unknown type fills every column.
    EXPECT_EQ(fields(out[2]).size(), song.size());

    // With no file named, probe also exits with 1.
    EXPECT_EQ(rhtest::runCli({"probe"}).exitCode, 1);
}
