/*
 * Checks CShellInfo::read on WMA, M4A and MP3 files against what outside tools say. ffmpeg makes
 * the files, ffprobe and mutagen report their facts, and TagLib and mutagen rewrite tags in place.
 * The optional fields of CShellInfo stay empty where nothing was found, and a reused object must
 * drop the values of an earlier read. Tests that need ffmpeg skip when its binaries are not
 * executable, while the MP3 tests use the fixture helpers instead.
 */
#include "core/audio/ShellInfo.h"
#include "core/base/Text.h"
#include "core/base/TextHelpers.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>
#include <taglib/asffile.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fixed absolute paths. haveFfmpeg needs both binaries, so the tests that use them skip rather
// than fail on a machine without them.
const char* const kFfmpeg = "/usr/bin/ffmpeg";
const char* const kFfprobe = "/usr/bin/ffprobe";

bool haveFfmpeg()
{
    return ::access(kFfmpeg, X_OK) == 0 && ::access(kFfprobe, X_OK) == 0;
}

// A 3-second sine encoded by ffmpeg with the given codec options and tags.
std::string makeWithFfmpeg(const rhtest::TempDir& dir, const std::string& name, const std::vector<std::string>& codec)
{
    // A 440 Hz sine from the lavfi source. The codec options go between input and output so that
    // they apply to the output, and the path comes last.
    const std::string path = dir.file(name);
    std::vector<std::string> args = {"-v", "error", "-f", "lavfi", "-i", "sine=f=440:d=3"};
    args.insert(args.end(), codec.begin(), codec.end());
    args.push_back(path);
    const auto r = rhtest::runProcess(kFfmpeg, args);
    // EXPECT rather than ASSERT, so the path is still returned on failure and the later read of
    // the missing file fails instead.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

// What ffprobe reports: "duration", "sample_rate", "channels", "bit_rate" (of the audio
// stream) and the tags as "TAG:name".
std::map<std::string, std::string> ffprobe(const std::string& path)
{
    // -select_streams a:0 limits the stream entries to the first audio stream, and
    // noprint_wrappers gives plain key=value lines.
    const auto r = rhtest::runProcess(kFfprobe, {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                 "format=duration:format_tags:stream=sample_rate,channels,bit_rate",
                                                 "-of", "default=noprint_wrappers=1", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> values;
    std::istringstream lines(r.out);
    // Each line is split at its first '=', so values that contain '=' stay whole. Lines without
    // '=' are dropped, and a repeated key keeps its last value.
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

// The non-ASCII texts test that the text round trip keeps UTF-8 intact. For the track "5/12",
// leadingNumber must give 5.
const std::vector<std::string> kTags = {"-metadata", "title=Titel Grüße 東京", "-metadata", "artist=Künstler",
                                        "-metadata", "album=Album Ä", "-metadata", "track=5/12"};

// a is taken by value, so the caller's vector is left as it was.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ShellInfo, WmaAndM4aAsFfprobeReportsThem)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/install-deps)";
    rhtest::TempDir dir;
    const struct {
        std::string path;
        const char* yearTag;
        const char* version;
    } files[] = {
        // ffmpeg's ASF muxer stores a plain "date" as an extended attribute nobody reads as the year.
        {makeWithFfmpeg(dir, "a.wma", joined({"-c:a", "wmav2", "-b:a", "128k", "-metadata", "WM/Year=2020"}, kTags)),
         "TAG:WM/Year", "Windows Media Audio V8"},
        {makeWithFfmpeg(dir, "a.M4A",
                        joined({"-ac", "2", "-c:a", "aac", "-b:a", "128k", "-metadata", "date=2021"}, kTags)),
         "TAG:date", "AAC"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        auto probe = ffprobe(f.path);
        CShellInfo info;
        ASSERT_TRUE(info.read(f.path));
        EXPECT_EQ(info.m_strTitel, probe["TAG:title"]);
        EXPECT_EQ(info.m_strInterpret, probe["TAG:artist"]);
        EXPECT_EQ(info.m_strAlbum, probe["TAG:album"]);
        // The year tag differs by format: WM/Year for the WMA file and date for the M4A file.
        EXPECT_EQ(info.m_nJahr, rh::leadingNumber(probe[f.yearTag]));
        EXPECT_EQ(info.m_nTrack, rh::leadingNumber(probe["TAG:track"]));
        // The length is cut to whole seconds, so a duration of 3.0xx gives 3.
        EXPECT_EQ(info.m_nLaenge, static_cast<int>(std::stod(probe["duration"])));
        ASSERT_TRUE(info.m_nBitRate);
        // ffprobe reports bit/s and the reader kbit/s, so the value is divided by 1000 and may
        // differ by at most 1.
        EXPECT_NEAR(*info.m_nBitRate, std::stod(probe["bit_rate"]) / 1000, 1.0);
        EXPECT_EQ(info.m_nSampleRate, std::stoi(probe["sample_rate"]));
        EXPECT_EQ(info.m_nKanaele, std::stoi(probe["channels"]));
        // Only 1 or 2 channels occur here, so the text is either Mono or Stereo.
        EXPECT_EQ(info.m_strKanal, probe["channels"] == "1" ? "Mono" : "Stereo");
        EXPECT_EQ(info.m_strVersion, f.version);
        EXPECT_FALSE(info.m_strKommentar); // none written, none delivered
    }
}

TEST(ShellInfo, ChannelTextOfMultichannelAudio)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/install-deps)";
    rhtest::TempDir dir;
    // The pan filter copies the mono sine into six channels. For a count other than 1 or 2 the
    // channel text is "unbekannt", even though the count itself is delivered.
    const std::string path = makeWithFfmpeg(dir, "six.m4a", {"-af", "pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0",
                                                             "-c:a", "aac"});
    CShellInfo info;
    ASSERT_TRUE(info.read(path));
    EXPECT_EQ(info.m_nKanaele, 6);
    EXPECT_EQ(info.m_strKanal, "unbekannt");

    const std::string mono = makeWithFfmpeg(dir, "mono.m4a", {"-ac", "1", "-c:a", "aac"});
    // The same object reads again, so "Mono" also shows that the earlier text was replaced.
    ASSERT_TRUE(info.read(mono));
    EXPECT_EQ(info.m_strKanal, "Mono");
}

TEST(ShellInfo, VbrOnlyWhereTheFileSaysSo)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/install-deps)";
    rhtest::TempDir dir;
    const std::string wma = makeWithFfmpeg(dir, "vbr.wma", {"-c:a", "wmav2"});
    CShellInfo info;
    ASSERT_TRUE(info.read(wma));
    // A file straight from ffmpeg carries no IsVBR attribute, so m_bVBR must stay unset.
    EXPECT_FALSE(info.m_bVBR);
    {
        TagLib::ASF::File file(wma.c_str());
        file.tag()->setAttribute("IsVBR", TagLib::ASF::Attribute(true));
        ASSERT_TRUE(file.save());
    }
    ASSERT_TRUE(info.read(wma));
    // With the IsVBR attribute set to true, the field holds -1.
    EXPECT_EQ(info.m_bVBR, -1);
}

TEST(ShellInfo, Mp3DeliversOnlyTheFourTexts)
{
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "a.mp3", {"-b", "128", "--tt", "Grüße", "--ta", "Künstler", "--tl",
                                                           "Album", "--tc", "Kommentar", "--ty", "1999", "--tn", "3",
                                                           "--tg", "Jazz"});
    CShellInfo info;
    ASSERT_TRUE(info.read(mp3));
    EXPECT_EQ(info.m_strTitel, "Grüße");
    EXPECT_EQ(info.m_strInterpret, "Künstler");
    EXPECT_EQ(info.m_strAlbum, "Album");
    EXPECT_EQ(info.m_strKommentar, "Kommentar");
    // The year, track and genre passed to the encoder, and every audio fact, must stay unset for
    // MP3.
    EXPECT_FALSE(info.m_strGenre || info.m_nJahr || info.m_nTrack || info.m_nLaenge || info.m_nBitRate
                 || info.m_nSampleRate || info.m_strKanal || info.m_strVersion);
}

// The shell correction of a scan reads an MP3 file's texts from the bytes the worker holds:
// they must be what reading the file itself gives, for every MP3 of the corpus and for texts
// in UTF-16, in an ID3v2.4 tag and in an ID3v1 tag alone.
TEST(ShellInfo, Mp3TextsFromMemoryAreThoseOfTheFile)
{
    rhtest::TempDir dir;
    std::vector<std::string> files;
    files.push_back(rhtest::makeMp3(dir, "lame.mp3", {"-b", "96", "--tt", "Grüße", "--ta", "Künstler"}));
    for (const int version : {3, 4}) {
        // Copies of the lame file are retagged as ID3v2.3 and v2.4, with en dash, CJK and Cyrillic
        // texts.
        const std::string path = dir.write("v" + std::to_string(version) + ".mp3", rhtest::readFile(files[0]));
        rhtest::tagWithMutagen(path, version, {"TIT2=Grüße – 東京", "TPE1=Дворжак", "TALB=Album", "COMM=|ger|Kommentar"});
        files.push_back(path);
    }
    const std::string v1 = rhtest::makeMp3(dir, "v1.mp3", {"-b", "64"});
    // This file gets only an ID3v1 tag.
    rhtest::tagWithMutagen(v1, 1, {"V1=Titel eins|Interpret|17"});
    files.push_back(v1);
    const fs::path corpus = fs::path(RILLENHOF_SHARED_DIR) / "corpus";
    if (fs::exists(corpus))
        for (const auto& e : fs::recursive_directory_iterator(corpus))
            if (e.is_regular_file() && rh::compareNoCaseAZ(e.path().extension().string(), ".mp3") == 0)
                files.push_back(e.path().string());

    for (const std::string& path : files) {
        CShellInfo fromFile;
        CShellInfo fromMemory;
        const bool read = fromFile.read(path);
        // readMp3 must also agree with read on success or failure, not only on the texts.
        EXPECT_EQ(fromMemory.readMp3(rhtest::readFile(path), path), read) << path;
        EXPECT_EQ(fromMemory.m_strTitel, fromFile.m_strTitel) << path;
        EXPECT_EQ(fromMemory.m_strInterpret, fromFile.m_strInterpret) << path;
        EXPECT_EQ(fromMemory.m_strAlbum, fromFile.m_strAlbum) << path;
        EXPECT_EQ(fromMemory.m_strKommentar, fromFile.m_strKommentar) << path;
    }
    // Four files are made here, so more than four also requires at least one MP3 from the corpus.
    EXPECT_GT(files.size(), 4u);
}

TEST(ShellInfo, NothingDeliveredForMissingOrForeignFiles)
{
    rhtest::TempDir dir;
    CShellInfo info;
    EXPECT_FALSE(info.read(dir.file("missing.wma")));
    EXPECT_FALSE(info.deliveredAny());
    // A WAV renamed to .m4a: not an MP4 file, so nothing, and no stale values from before.
    if (haveFfmpeg()) {
        // A successful read first, so that values left over from it would show if the failed read
        // below did not clear them. This part runs only when ffmpeg is present.
        ASSERT_TRUE(info.read(makeWithFfmpeg(dir, "a.m4a", {"-c:a", "aac"})));
    }
    const std::string wav = rhtest::makeWav(dir, "a.wav", 1.0);
    // The renamed WAV has an .m4a name but no MP4 content, so the reader must judge by the bytes.
    ASSERT_EQ(::rename(wav.c_str(), dir.file("b.m4a").c_str()), 0);
    EXPECT_FALSE(info.read(dir.file("b.m4a")));
    EXPECT_FALSE(info.deliveredAny());
}

namespace {

// A short sine through ffmpeg (any codec and container the options name).
std::string makeShortWithFfmpeg(const rhtest::TempDir& dir, const std::string& name, double seconds,
                                const std::vector<std::string>& codec)
{
    const std::string path = dir.file(name);
    // std::to_string writes six decimals, for example "sine=f=440:d=0.400000".
    std::vector<std::string> args = {"-v", "error", "-f", "lavfi", "-i", "sine=f=440:d=" + std::to_string(seconds)};
    args.insert(args.end(), codec.begin(), codec.end());
    args.push_back(path);
    const auto r = rhtest::runProcess(kFfmpeg, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

// The audio facts as mutagen reads them: "bitrate length codec" (bit/s, seconds).
std::string mutagenInfo(const std::string& path)
{
    const auto r = rhtest::runProcess("/usr/bin/python3", {"-c",
        "import sys, mutagen; i = mutagen.File(sys.argv[1]).info; "
        "print(i.bitrate, '%.3f' % i.length, getattr(i, 'codec', ''))", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Only the first line of the output is kept.
    return r.out.substr(0, r.out.find('\n'));
}

// Sets the average bit rate of the decoder configuration in an MP4 file's esds box.
void setEsdsAverageRate(const std::string& path, uint32_t rate)
{
    const auto r = rhtest::runProcess("/usr/bin/python3", {"-c",
        "import sys, struct\n"
        "p, rate = sys.argv[1], int(sys.argv[2]); b = bytearray(open(p, 'rb').read())\n"
        "i = b.index(b'esds') + 8\n"
        "while b[i] != 4: i += 1\n"  // the decoder configuration descriptor
        "i += 1\n"
        "while b[i] & 0x80: i += 1\n"
        "i += 1 + 9\n"               // object type, stream type, buffer size, maximum rate
        "b[i:i + 4] = struct.pack('>I', rate); open(p, 'wb').write(bytes(b))",
        path, std::to_string(rate)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

} // namespace

// M4A and WMA as mutagen reads them: the average rate of the decoder configuration rounded once
// (256000 bit/s are 256 kbit/s), a file under a second 0 seconds long (not of unknown length),
// MPEG audio inside MP4 not called AAC.
TEST(ShellInfoFormats, M4aAndWmaFactsAsMutagenReadsThem)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg fehlt";
    rhtest::TempDir dir;
    const std::string aac = makeShortWithFfmpeg(dir, "rate.m4a", 2.0, {"-c:a", "aac", "-b:a", "256k"});
    // The average rate is set to exactly 256000 bit/s, so dividing by 1000 gives 256 with one
    // rounding and no room for drift.
    setEsdsAverageRate(aac, 256000);
    CShellInfo info;
    ASSERT_TRUE(info.read(aac));
    EXPECT_EQ(mutagenInfo(aac).substr(0, 7), "256000 ");
    EXPECT_EQ(info.m_nBitRate, 256);
    EXPECT_EQ(info.m_strVersion, "AAC");

    for (const auto& [name, codec] : std::vector<std::pair<std::string, std::vector<std::string>>> {
             {"kurz.m4a", {"-c:a", "aac"}}, {"kurz.wma", {"-c:a", "wmav2"}}}) {
        SCOPED_TRACE(name);
        // A 0.4 s file must report 0 seconds, not leave the length unknown.
        const std::string path = makeShortWithFfmpeg(dir, name, 0.4, codec);
        ASSERT_TRUE(info.read(path));
        EXPECT_EQ(info.m_nLaenge, 0);
    }

    // -f mp4 forces the MP4 container around MP3 audio despite the .m4a name, and the version must
    // then say MP3.
    const std::string mp3InMp4 = makeShortWithFfmpeg(dir, "mp3.m4a", 1.0, {"-c:a", "libmp3lame", "-f", "mp4"});
    ASSERT_TRUE(info.read(mp3InMp4));
    EXPECT_EQ(info.m_strVersion, "MP3");
}
