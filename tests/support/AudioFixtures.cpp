/*
 * Generates audio test files by running command-line tools through runProcess and checking each
 * exit code with Google Test: sox for sine sweeps, lame, flac, oggenc and opusenc for encoding,
 * espeak-ng for speech, and Python scripts from the source tree for tags. MIDI files and MP3s with
 * a title tag are built byte by byte instead. The helpers return the target path even when a tool
 * failed; the failure is recorded as a test failure.
 */
#include "support/AudioFixtures.h"

#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdint>
#include <fstream>

namespace rhtest {

// Writes a stereo, 16-bit, 44.1 kHz sine sweep from 300 to 3000 Hz. soxOptions go just before the
// output path, so sox applies them to the output.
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

// Encodes through an intermediate WAV named name plus ".src.wav", which stays in the folder;
// lameOptions come before the input and output paths.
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

std::string makeMidi(const TempDir& dir, const std::string& name, double seconds)
{
    // 96 ticks per quarter at the default 120 beats per minute: 192 ticks a second.
    const auto ticks = static_cast<unsigned>(seconds * 192);
    std::string track = {'\x00', '\xC0', '\x00', '\x00', '\x90', '\x3C', '\x64'};
    // The note-off's delta time as a variable-length number.
    std::string delta(1, static_cast<char>(ticks & 0x7F));
    // The low seven bits form the last byte, and each higher group is put in front with its top
    // bit set. Two seconds are 384 ticks: 384 & 0x7F is 0 and 384 >> 7 is 3, so the delta is 0x83
    // 0x00.
    for (unsigned rest = ticks >> 7; rest; rest >>= 7)
        delta.insert(delta.begin(), static_cast<char>(0x80 | (rest & 0x7F)));
    track += delta + std::string {'\x80', '\x3C', '\x40', '\x00', '\xFF', '\x2F', '\x00'};
    std::string bytes = std::string("MThd") + std::string {0, 0, 0, 6, 0, 0, 0, 1, 0, 96} + "MTrk";
    const auto size = static_cast<uint32_t>(track.size());
    // Writes the track's byte length after "MTrk" as four bytes, most significant first.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((size >> shift) & 0xFF);
    bytes += track;
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string mp3WithTitle(const TempDir& dir, const std::string& name, const std::string& mp3Bytes,
                         const std::string& title)
{
    // Packs a value into four bytes, most significant first; the syncsafe form uses seven bits per
    // byte, so 200 becomes 0, 0, 1, 72 instead of 0, 0, 0, 200.
    const auto be32 = [](uint32_t v, bool syncsafe) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[3 - i] = static_cast<char>(syncsafe ? (v >> (7 * i)) & 0x7F : (v >> (8 * i)) & 0xFF);
        return out;
    };
    // The frame's size counts the title plus one byte, and three zero bytes precede the title:
    // "Lied" gives size 5 and a 15-byte frame.
    const std::string frame = "TIT2" + be32(static_cast<uint32_t>(title.size() + 1), false) + std::string(2, '\0')
                            + std::string(1, '\0') + title;
    // Six fixed header bytes are followed by the frame's size in syncsafe form; the MP3 bytes come
    // right after the tag.
    const std::string tag = std::string("ID3\3\0\0", 6) + be32(static_cast<uint32_t>(frame.size()), true) + frame;
    return dir.write(name, tag + mp3Bytes);
}

// Passes the file, the version and the frames to the tag script; the fatal assertion ends only
// this helper, not the calling test.
void tagWithMutagen(const std::string& path, int version, const std::vector<std::string>& frames)
{
    std::vector<std::string> args = {RILLENHOF_SOURCE_DIR "/tests/support/tagfile.py", path, std::to_string(version)};
    args.insert(args.end(), frames.begin(), frames.end());
    const auto r = runProcess("/usr/bin/python3", args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

namespace {

// Builds the shared source for the encoders: a 300 to 3000 Hz sox sweep at the given bit depth,
// rate and channel count, written to name plus ".src.wav".
std::string sweep(const TempDir& dir, const std::string& name, double seconds, int bits, int rate, int channels = 2)
{
    const std::string path = dir.file(name + ".src.wav");
    const auto r = runProcess("/usr/bin/sox", {"-n", "-r", std::to_string(rate), "-b", std::to_string(bits), "-c",
                                               std::to_string(channels), path, "synth", std::to_string(seconds), "sine",
                                               "300-3000"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

// Runs one encoder, names the program in any failure message and returns the given output path.
std::string encodeWith(const std::string& program, const std::vector<std::string>& args, const std::string& path)
{
    const auto r = runProcess(program, args);
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.err;
    return path;
}

} // namespace

// -f lets flac overwrite an existing file and -P reserves the given padding; the sweep is made
// first because it is one of flac's arguments.
std::string makeFlac(const TempDir& dir, const std::string& name, double seconds, int bits, int rate, int padding)
{
    const std::string path = dir.file(name);
    return encodeWith("/usr/bin/flac", {"--silent", "-f", "-P", std::to_string(padding), "-o", path,
                                        sweep(dir, name, seconds, bits, rate)}, path);
}

std::string makeOgg(const TempDir& dir, const std::string& name, double seconds)
{
    const std::string path = dir.file(name);
    return encodeWith("/usr/bin/oggenc", {"-Q", "-o", path, sweep(dir, name, seconds, 16, 44100)}, path);
}

std::string makeOpus(const TempDir& dir, const std::string& name, double seconds)
{
    const std::string path = dir.file(name);
    return encodeWith("/usr/bin/opusenc", {"--quiet", sweep(dir, name, seconds, 16, 44100), path}, path);
}

// sox converts the sweep and picks the output format from the extension of the output name.
std::string makeAiff(const TempDir& dir, const std::string& name, double seconds, int bits, int channels)
{
    const std::string path = dir.file(name);
    return encodeWith("/usr/bin/sox", {sweep(dir, name, seconds, bits, 44100, channels), path}, path);
}

void tagFormatWithMutagen(const std::string& path, const std::vector<std::string>& items)
{
    std::vector<std::string> args = {RILLENHOF_SOURCE_DIR "/tests/support/formatfields.py", "write", path};
    args.insert(args.end(), items.begin(), items.end());
    const auto r = runProcess("/usr/bin/python3", args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

// Reads the script's output as lines of key, tab and value. A line without a tab becomes a key
// with an empty value; a final newline adds no empty entry, but an empty line in the middle does.
std::vector<std::pair<std::string, std::string>> readFormatWithMutagen(const std::string& path)
{
    const auto r = runProcess("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/formatfields.py", "read", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start < r.out.size()) {
        size_t end = r.out.find('\n', start);
        if (end == std::string::npos)
            end = r.out.size();
        const std::string line = r.out.substr(start, end - start);
        const size_t tab = line.find('\t');
        out.emplace_back(line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1));
        start = end + 1;
    }
    return out;
}

// Speaks the sentence with espeak-ng's German voice at speed 150 and asks soxi for the speech's
// length in seconds. It then synthesises a plucked note of that length scaled by 0.3 and mixes
// both into a stereo, 16-bit, 44.1 kHz file.
std::string makeSpokenRecording(const TempDir& dir, const std::string& name, const std::string& sentence, int noteHz)
{
    const std::string speech = dir.file(name + ".speech.wav"), bed = dir.file(name + ".bed.wav");
    const std::string path = dir.file(name);
    auto r = runProcess("/usr/bin/espeak-ng", {"-v", "de", "-s", "150", "-w", speech, sentence});
    EXPECT_EQ(r.exitCode, 0) << "espeak-ng: " << r.err;
    r = runProcess("/usr/bin/soxi", {"-D", speech});
    const std::string seconds = r.out.substr(0, r.out.find('\n'));
    // sox's synth without a length never ends: no bed without the speech's length.
    if (seconds.empty() || std::atof(seconds.c_str()) <= 0) {
        // Returns the path even though nothing was written to it.
        ADD_FAILURE() << "no length of " << speech;
        return path;
    }
    r = runProcess("/usr/bin/sox", {"-n", "-r", "22050", "-c", "1", bed, "synth", seconds, "pluck", std::to_string(noteHz), "vol", "0.3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = runProcess("/usr/bin/sox", {"-m", speech, bed, "-r", "44100", "-c", "2", "-b", "16", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

} // namespace rhtest
