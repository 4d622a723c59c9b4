/*
 * Builds encoded test files by first generating a one-second sweep WAV and then running the
 * format's own encoder on it, and tags, dumps and decodes such files through one Python script.
 * Every tool runs through run, so an encoder, the script or the decoder all report problems the
 * same way.
 */
#include "support/FormatFixtures.h"

#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

namespace rhtest {
namespace {

constexpr const char* kScript = RILLENHOF_SOURCE_DIR "/tests/support/formattags.py";

// EXPECT_EQ only marks the test as failed and carries on, so the caller still gets whatever
// standard output the tool printed, even after a nonzero exit.
std::string run(const std::string& program, const std::vector<std::string>& args)
{
    const auto r = runProcess(program, args);
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.err;
    return r.out;
}

} // namespace

std::string encodedFile(const TempDir& dir, EncodedFormat format, const std::string& name)
{
    // Only Flac24 asks sox for a 24-bit source ("-b 24") so that the encoder keeps that depth;
    // every other format takes the WAV at sox's default.
    const bool deep = format == EncodedFormat::Flac24;
    const std::string wav = makeWav(dir, name + ".src.wav", 1.0, deep ? std::vector<std::string> {"-b", "24"}
                                                                       : std::vector<std::string> {});
    const std::string path = dir.file(name);
    switch (format) {
    case EncodedFormat::Flac16:
    case EncodedFormat::Flac24:
        run("/usr/bin/flac", {"-s", "-f", "--padding=1024", "-o", path, wav});
        break;
    case EncodedFormat::OggVorbis: run("/usr/bin/oggenc", {"-Q", "-o", path, wav}); break;
    case EncodedFormat::Opus: run("/usr/bin/opusenc", {"--quiet", wav, path}); break;
    case EncodedFormat::M4aAac: run("/usr/bin/ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "aac", path}); break;
    // "+faststart" makes ffmpeg place the moov atom before the audio data, unlike the plain M4aAac
    // case.
    case EncodedFormat::M4aAacMoovFirst:
        run("/usr/bin/ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "aac", "-movflags", "+faststart", path});
        break;
    case EncodedFormat::M4aAlac: run("/usr/bin/ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "alac", path}); break;
    }
    return path;
}

void tagEncodedFile(const std::string& path, const std::vector<std::string>& pairs)
{
    std::vector<std::string> args = {kScript, "tag", path};
    args.insert(args.end(), pairs.begin(), pairs.end());
    run("/usr/bin/python3", args);
}

std::vector<std::string> encodedTags(const std::string& path)
{
    const std::string out = run("/usr/bin/python3", {kScript, "dump", path});
    std::vector<std::string> lines;
    // A trailing newline ends the loop without an empty last element: "A\tx\nB\ty\n" gives pos
    // 0→5→10 and the lines "A\tx" and "B\ty"; text without a final newline keeps its last piece,
    // because end is npos.
    for (size_t pos = 0; pos < out.size();) {
        const size_t end = out.find('\n', pos);
        lines.push_back(out.substr(pos, end - pos));
        pos = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
}

std::string decodedAudio(const std::string& path)
{
    return run("/usr/bin/python3", {kScript, "audio", path});
}

} // namespace rhtest
