#include "support/AudioFixtures.h"

#include "support/RunProcess.h"

#include <gtest/gtest.h>

namespace rhtest {

std::string makeWav(const TempDir& dir, const std::string& name, double seconds, const std::vector<std::string>& soxOptions)
{
    const std::string path = dir.file(name);
    std::vector<std::string> args = {"-n", "-r", "44100", "-b", "16", "-c", "2"};
    args.insert(args.end(), soxOptions.begin(), soxOptions.end());
    args.insert(args.end(), {path, "synth", std::to_string(seconds), "sine", "300-3000"});
    const auto r = runProcess("/usr/bin/sox", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

std::string makeMp3(const TempDir& dir, const std::string& name, const std::vector<std::string>& lameOptions, double seconds)
{
    const std::string wav = makeWav(dir, name + ".src.wav", seconds);
    const std::string path = dir.file(name);
    std::vector<std::string> args = {"--quiet"};
    args.insert(args.end(), lameOptions.begin(), lameOptions.end());
    args.insert(args.end(), {wav, path});
    const auto r = runProcess("/usr/bin/lame", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

void tagWithMutagen(const std::string& path, int version, const std::vector<std::string>& frames)
{
    std::vector<std::string> args = {RILLENHOF_SOURCE_DIR "/tests/support/tagfile.py", path, std::to_string(version)};
    args.insert(args.end(), frames.begin(), frames.end());
    const auto r = runProcess("/usr/bin/python3", args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

} // namespace rhtest
