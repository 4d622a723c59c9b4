// Conversions with the real LAME: the outputs decode, keep the length of their sources, and
// carry the tag texts (umlauts too) as an independent reader (mutagen) sees them; garbage
// that LAME "converts" with exit code 0 leaves no file.
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/convert/ConversionJob.h"
#include "core/convert/ConversionRunner.h"
#include "core/convert/EncoderProgram.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What mutagen (MP3) or Python's wave module (WAV) reads from a file: "length" in seconds
// and, for MP3, the text frames, one "ID=value" a line.
std::map<std::string, std::string> independentRead(const std::string& path)
{
    // Prints "length=" with four decimals, then each MP3 frame that has text as its first text
    // value, and PRIV frames as hex.
    const char* script = R"(
import sys
path = sys.argv[1]
if path.lower().endswith('.wav'):
    import wave
    w = wave.open(path)
    print('length=%.4f' % (w.getnframes() / w.getframerate()))
else:
    from mutagen.mp3 import MP3
    f = MP3(path)
    print('length=%.4f' % f.info.length)
    for k, v in (f.tags or {}).items():
        if hasattr(v, 'text'):
            print('%s=%s' % (k, v.text[0]))
        elif k.startswith('PRIV'):
            print('%s=%s' % (k, v.data.hex()))
)";
    // A non-zero exit fails the current test, with Python's stderr in the message, but the lines
    // read so far are still returned.
    const auto r = rhtest::runProcess("/usr/bin/python3", {"-c", script, path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> values;
    std::istringstream in(r.out);
    // Splits at the first "=", so values may contain "=" themselves; a later line with the same
    // key overwrites an earlier one.
    for (std::string line; std::getline(in, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

double lengthOf(const std::string& path)
{
    // std::stod throws when the script printed no length line, because the map then yields an
    // empty string.
    return std::stod(independentRead(path)["length"]);
}

class RealLame : public ::testing::Test {
protected:
    // Every conversion writes into "aus" inside the temporary folder, which must exist before the
    // runner starts.
    RealLame() { fs::create_directories(m_dir.file("aus")); }

    rh::ConversionJob build(const std::vector<CListData*>& rows, const rh::EncoderSettings& settings,
                            const rh::TagSources& sources)
    {
        rh::NullProgress progress;
        return rh::buildConversionJob(rows, CProjektData {}, settings, sources, progress);
    }

    std::unique_ptr<rh::ConversionRunner> run(rh::ConversionJob job)
    {
        rh::RunnerOptions options;
        // With no configured path, LAME is searched for in "/usr/bin:/bin".
        options.encoder = rh::findEncoderProgram("", "/usr/bin:/bin").path;
        auto runner = std::make_unique<rh::ConversionRunner>(std::move(job), options);
        // wait blocks until every entry is done, so outcome() and failures() are complete when the
        // runner is returned.
        runner->start();
        runner->wait();
        return runner;
    }

    rhtest::TempDir m_dir;
};

TEST_F(RealLame, Mp3AndWavSourcesBecomeMp3sWithTheirTagsAndLength)
{
    const std::string wav = rhtest::makeWav(m_dir, "quelle.wav", 3.0);
    const std::string mp3 = rhtest::makeMp3(m_dir, "quelle.mp3", {"-V", "2"}, 3.0);
    CListData fromWav(wav), fromMp3(mp3);
    for (CListData* r : {&fromWav, &fromMp3}) {
        r->setTitel("Grüße \"aus\" Köln");
        r->setInterpret("Müller & Söhne");
        r->setAlbum("Straße");
        r->m_nJahr = 1999;
        // Track -1 must produce no TRCK frame, as checked below.
        r->m_nTrack = -1;
    }
    rh::TagSources sources;
    for (auto& s : sources)
        s.kind = rh::TagSourceKind::Record;
    rh::EncoderSettings settings;
    settings.outputDirectory = m_dir.file("aus");
    // Both the bit rate and the quality mode must give the same tags and length for both source
    // kinds.
    for (const auto& type : {rh::OutputType::Bitrate, rh::OutputType::Quality}) {
        settings.type = type;
        const auto runner = run(build({&fromWav, &fromMp3}, settings, sources));
        // The message is built only when the assertion fails, so failures()[0] is read only when
        // at least one failure exists.
        ASSERT_TRUE(runner->failures().empty()) << runner->failures()[0].reason;
        for (size_t i = 0; i < 2; ++i) {
            const std::string out = runner->outcome(i).output;
            auto tags = independentRead(out);
            EXPECT_NEAR(std::stod(tags["length"]), 3.0, 0.1) << out;
            EXPECT_EQ(tags["TIT2"], "Grüße \"aus\" Köln") << out;
            EXPECT_EQ(tags["TPE1"], "Müller & Söhne");
            EXPECT_EQ(tags["TALB"], "Straße");
            // The year may come back as TYER or as TDRC, depending on which frame mutagen reports.
            EXPECT_EQ(tags["TYER"].empty() ? tags["TDRC"] : tags["TYER"], "1999");
            EXPECT_EQ(tags.count("TRCK"), 0u); // track -1 is left out
            // It decodes.
            const std::string back = m_dir.file("zurueck.wav");
            // Removed first, so the file decoded in an earlier pass cannot satisfy the length
            // check.
            fs::remove(back);
            const auto d = rhtest::runProcess("/usr/bin/lame", {"--quiet", "--decode", out, back});
            EXPECT_EQ(d.exitCode, 0) << d.err;
            EXPECT_NEAR(lengthOf(back), 3.0, 0.1);
        }
    }
}

TEST_F(RealLame, WavOutputFromAnMp3)
{
    const std::string mp3 = rhtest::makeMp3(m_dir, "quelle.mp3", {"-b", "128"}, 2.0);
    CListData record(mp3);
    rh::EncoderSettings settings;
    settings.type = rh::OutputType::Wav;
    settings.outputDirectory = m_dir.file("aus");
    // Default tag sources; with WAV output no tags are written anyway.
    const auto runner = run(build({&record}, settings, {}));
    ASSERT_TRUE(runner->failures().empty()) << runner->failures()[0].reason;
    // The output keeps the source's stem and takes ".wav" inside the output directory.
    EXPECT_EQ(runner->outcome(0).output, m_dir.file("aus/quelle.wav"));
    EXPECT_NEAR(lengthOf(runner->outcome(0).output), 2.0, 0.1);
}

TEST_F(RealLame, GarbageEmptyAndMissingSourcesLeaveNoOutputAndAreListed)
{
    std::string noise;
    // 60000 deterministic bytes that are not valid MP3 data.
    for (int i = 0; i < 60000; ++i)
        noise += static_cast<char>((i * 7919 + i / 13) & 0xff);
    CListData garbage(m_dir.write("kaputt.mp3", noise));
    CListData empty(m_dir.write("leer.mp3", ""));
    CListData missing(m_dir.file("fehlt.wav"));
    rh::EncoderSettings settings;
    settings.outputDirectory = m_dir.file("aus");
    const auto runner = run(build({&garbage, &empty, &missing}, settings, {}));
    const auto failed = runner->failures();
    // All three sources fail, listed in row order, with the garbage first.
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[0].path, m_dir.file("kaputt.mp3"));
    // Even where LAME exits with 0, no partial or empty output may remain.
    EXPECT_TRUE(fs::is_empty(m_dir.file("aus")));

    // The same garbage must also fail when decoding to WAV.
    settings.type = rh::OutputType::Wav;
    const auto decoding = run(build({&garbage}, settings, {}));
    EXPECT_EQ(decoding->failures().size(), 1u);
    EXPECT_TRUE(fs::is_empty(m_dir.file("aus")));
}

TEST(EncoderProgram, FoundOnThePathOrConfiguredOrClearlyMissing)
{
    // Directories on the search path that do not exist are skipped, and the first hit wins.
    EXPECT_EQ(rh::findEncoderProgram("", "/nirgends:/usr/bin").path, "/usr/bin/lame");
    const auto none = rh::findEncoderProgram("", "/nirgends:relativ");
    EXPECT_TRUE(none.path.empty());
    // When nothing is found, the path is empty and the error text names the program.
    EXPECT_NE(none.error.find("\"lame\" wurde nicht gefunden"), std::string::npos);
    EXPECT_EQ(rh::findEncoderProgram("/usr/bin/lame", "").path, "/usr/bin/lame");
    // A configured path that is not the encoder gives an error instead of being used.
    EXPECT_FALSE(rh::findEncoderProgram("/etc/passwd", "/usr/bin").error.empty());
}

} // namespace
