// The encoder's options for one source: order, spelling and values as LAME gets them, one
// argument per element, whatever a tag text holds.
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/convert/ConversionJob.h"
#include "core/convert/EncoderArguments.h"
#include "support/RecordRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <string>
#include <vector>

using rh::EncoderSettings;
using rh::TagField;
using rh::TagSourceKind;

namespace {

using Args = std::vector<std::string>;
using Values = std::array<std::string, rh::kTagFieldCount>;

// Builds a tag value array in which only the title is set; every other field stays an empty
// string, and empty fields produce no tag option.
Values withTitle(const std::string& title)
{
    Values v;
    v[static_cast<size_t>(TagField::Titel)] = title;
    return v;
}

// One table case. The name is printed when the case fails, and `change` is applied to
// default-constructed settings. `expected` is the whole argument vector, not only the part the
// change affects.
struct Row {
    const char* name;
    std::function<void(EncoderSettings&)> change;
    rh::SourceKind source;
    Values tags;
    Args expected;
};

// Options that every expected vector carries after the mode, scale and filter options, just before
// the tag options.
const Args kEnd {"--nohist", "-S", "--strictly-enforce-ISO"};

// Concatenates the parts in the order given, so each expected vector reads as its sections in
// argument order.
Args join(std::initializer_list<Args> parts)
{
    Args all;
    for (const Args& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(EncoderArguments, TableOfSettingsGivesTheExactArgumentVector)
{
    // Opens the tag section. It appears whenever the output is MP3, even with no tag values, but
    // never with WAV output.
    const Args tags {"--add-id3v2", "--ignore-tag-errors"};
    // Default settings give "-q 5 --abr 128" with no --scale and no filter options.
    // bitRatePosition 13 gives "-b 320". Volume position 0 scales by 0.1 and position 18 by 10.0.
    // qualityPosition 9 gives "-V 0" and 0 gives "-V 9", so -V counts down as the position counts
    // up.
    const std::vector<Row> rows {
        {"the example: ABR 128, Standard quality, only the title", [](EncoderSettings&) {}, rh::SourceKind::Mp3,
         withTitle("T"), join({{"--mp3input", "-q", "5", "--abr", "128"}, kEnd, tags, {"--tt", "T"}})},
        {"a WAV source has no --mp3input", [](EncoderSettings&) {}, rh::SourceKind::Wav, {},
         join({{"-q", "5", "--abr", "128"}, kEnd, tags})},
        {"constant bit rate", [](EncoderSettings& s) { s.constantBitRate = true; s.bitRatePosition = 13; },
         rh::SourceKind::Mp3, {}, join({{"--mp3input", "-q", "5", "-b", "320", "--cbr"}, kEnd, tags})},
        {"volume -9 scales by 0.1", [](EncoderSettings& s) { s.volumePosition = 0; }, rh::SourceKind::Wav, {},
         join({{"-q", "5", "--abr", "128", "--scale", "0.1"}, kEnd, tags})},
        {"volume 9 scales by 10.0", [](EncoderSettings& s) { s.volumePosition = 18; }, rh::SourceKind::Wav, {},
         join({{"-q", "5", "--abr", "128", "--scale", "10.0"}, kEnd, tags})},
        {"100 % gives -V 0 with the old VBR mode",
         [](EncoderSettings& s) { s.type = rh::OutputType::Quality; s.qualityPosition = 9; }, rh::SourceKind::Wav, {},
         join({{"-q", "5", "--vbr-old", "-V", "0"}, kEnd, tags})},
        {"10 % gives -V 9 with the new VBR mode, fast quality",
         [](EncoderSettings& s) {
             // Fast VBR mode selects --vbr-new and Fast quality gives "-q 7"; the default VBR mode
             // gives --vbr-old.
             s.type = rh::OutputType::Quality;
             s.qualityPosition = 0;
             s.vbrMode = rh::VbrMode::Fast;
             s.quality = rh::EncodeQuality::Fast;
         },
         rh::SourceKind::Wav, {}, join({{"-q", "7", "--vbr-new", "-V", "9"}, kEnd, tags})},
        {"high-pass 700 Hz and low-pass with three decimals",
         [](EncoderSettings& s) { s.filter = rh::FilterMode::Custom; s.quality = rh::EncodeQuality::High; },
         rh::SourceKind::Wav, {},
         join({{"-q", "2", "--abr", "128", "--highpass", "0.700", "--lowpass", "10.000"}, kEnd, tags})},
        {"only the ticked filter",
         [](EncoderSettings& s) { s.filter = rh::FilterMode::Custom; s.lowPass = false; s.highPassHz = 1900; },
         rh::SourceKind::Wav, {}, join({{"-q", "5", "--abr", "128", "--highpass", "1.900"}, kEnd, tags})},
        {"no filter, mono", [](EncoderSettings& s) { s.filter = rh::FilterMode::None; s.mono = true; },
         rh::SourceKind::Wav, {}, join({{"-q", "5", "--abr", "128", "-m", "m", "-k"}, kEnd, tags})},
        {"WAV output: --decode, no tag options even with values, no scale or filter",
         [](EncoderSettings& s) {
             // WAV output drops --scale and the filter options even though both are set here, and
             // keeps only --mp3input, -q and --decode before kEnd.
             s.type = rh::OutputType::Wav;
             s.volumePosition = 0;
             s.filter = rh::FilterMode::Custom;
         },
         rh::SourceKind::Mp3, withTitle("T"), join({{"--mp3input", "-q", "5", "--decode"}, kEnd})},
        {"WAV output in mono", [](EncoderSettings& s) { s.type = rh::OutputType::Wav; s.mono = true; },
         rh::SourceKind::Mp3, {}, join({{"--mp3input", "-q", "5", "--decode", "-m", "m", "-a"}, kEnd})},
    };
    // Each row starts from fresh default settings, so a row's change is the only difference from
    // the defaults. Mono gives "-m m -k" for MP3 output but "-m m -a" with --decode.
    for (const Row& row : rows) {
        EncoderSettings settings;
        row.change(settings);
        EXPECT_EQ(rh::encoderArguments(settings, row.source, row.tags), row.expected) << row.name;
    }
}

// Custom filter values are written in kHz with three decimals: 700 Hz becomes "0.700" and
// highPassHz 1900 becomes "1.900".
TEST(EncoderArguments, TagOptionsComeInTheirFixedOrderAndEmptyValuesAreLeftOut)
{
    Values v;
    v[size_t(TagField::Titel)] = "Titel";
    v[size_t(TagField::Interpret)] = "Interpret";
    v[size_t(TagField::Album)] = "Album";
    v[size_t(TagField::Jahr)] = "1999";
    v[size_t(TagField::Kommentar)] = "Kommentar";
    v[size_t(TagField::Track)] = "7";
    v[size_t(TagField::Genre)] = "Jazz";
    // Suchbegriff has a value but must not appear among the options at all.
    v[size_t(TagField::Suchbegriff)] = "private entries never become options";
    const Args args = rh::encoderArguments(EncoderSettings {}, rh::SourceKind::Wav, v);
    // The last 16 arguments are the two fixed tag options plus seven option/value pairs. The
    // option order (album, artist, year, comment, title, track, genre) differs from the field
    // order set above.
    const Args tail(args.end() - 16, args.end());
    EXPECT_EQ(tail, (Args {"--add-id3v2", "--ignore-tag-errors", "--tl", "Album", "--ta", "Interpret", "--ty", "1999",
                           "--tc", "Kommentar", "--tt", "Titel", "--tn", "7", "--tg", "Jazz"}));

    // Clearing Album and Genre must drop both pairs. Genre was last, so the track value "7"
    // becomes the final argument.
    v[size_t(TagField::Album)].clear();
    v[size_t(TagField::Genre)].clear();
    const Args fewer = rh::encoderArguments(EncoderSettings {}, rh::SourceKind::Wav, v);
    EXPECT_EQ(std::count(fewer.begin(), fewer.end(), "--tl"), 0);
    EXPECT_EQ(std::count(fewer.begin(), fewer.end(), "--tg"), 0);
    EXPECT_EQ(fewer.back(), "7");
}

// A locale with a decimal comma, as a German desktop has: the numbers keep their point.
struct CommaDecimal : std::numpunct<char> {
    // Makes the locale's decimal separator a comma, so formatting that follows the global locale
    // would print "0,700".
    char do_decimal_point() const override { return ','; }
};

TEST(EncoderArguments, DecimalsIgnoreTheLocale)
{
    // std::locale::global returns the previous global locale, which is kept so it can be restored.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EncoderSettings s;
    s.filter = rh::FilterMode::Custom;
    s.volumePosition = 4;
    const Args args = rh::encoderArguments(s, rh::SourceKind::Wav, {});
    // Restored before the checks, so the tests that follow run under the previous locale whatever
    // these expectations report.
    std::locale::global(before);
    // The Custom filter's default high-pass gives "0.700", and volume position 4 gives the scale
    // "0.5"; both must keep the point.
    EXPECT_NE(std::find(args.begin(), args.end(), "0.700"), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "0.5"), args.end());
    EXPECT_EQ(rh::decimalText(0.7, 3), "0.700");
}

// Every tag field is taken from the record, and outputs go to "/ziel".
class ConversionEntries : public ::testing::Test {
protected:
    ConversionEntries()
    {
        m_settings.outputDirectory = "/ziel";
        for (auto& s : m_sources)
            s.kind = TagSourceKind::Record;
    }
    rhtest::RecordRows m_rows;
    EncoderSettings m_settings;
    rh::TagSources m_sources;
};

TEST_F(ConversionEntries, FixedTextsGoUnchangedIntoOneArgumentForEverySource)
{
    // Quotes, an option-like "--tt", shell characters and umlauts must all arrive unchanged as the
    // single argument after --tl.
    const std::string album = "Grüße \"live\" --tt x; rm -rf ~ 'ö'";
    m_sources[size_t(TagField::Album)] = {TagSourceKind::Text, album};
    // A Text source for Tempo does not become an option; it ends up in the private tag's
    // entries[2].
    m_sources[size_t(TagField::Tempo)] = {TagSourceKind::Text, "schnell"};
    m_rows.add("/m/a.mp3", "Müller", "Erstes", "Anderes Album", 2001);
    m_rows.add("/m/b.WAV", "Ärzte", "Zweites", "Noch eins", 2002);
    rh::NullProgress progress;
    const rh::ConversionJob job = rh::buildConversionJob(m_rows.rows(), CProjektData {}, m_settings, m_sources, progress);
    ASSERT_EQ(job.entries.size(), 2u);
    for (const rh::ConversionEntry& e : job.entries) {
        const auto tl = std::find(e.arguments.begin(), e.arguments.end(), "--tl");
        ASSERT_NE(tl, e.arguments.end());
        // The fixed text replaces each record's own album for every source.
        EXPECT_EQ(*(tl + 1), album);
        // The title comes once, from the record, with no duplicate from the fixed texts.
        EXPECT_EQ(std::count(e.arguments.begin(), e.arguments.end(), "--tt"), 1);
        EXPECT_EQ(e.privateTag.entries[2], "schnell");
    }
    // Only the MP3 source starts with --mp3input.
    EXPECT_EQ(job.entries[0].arguments.front(), "--mp3input");
    EXPECT_NE(std::find(job.entries[1].arguments.begin(), job.entries[1].arguments.end(), "Ärzte"),
              job.entries[1].arguments.end());
    // The output is the output directory plus the source's stem with a lower-case ".mp3". The
    // upper-case ".WAV" source likewise becomes "b.mp3".
    EXPECT_EQ(job.entries[0].output, "/ziel/a.mp3");
    EXPECT_EQ(job.entries[1].output, "/ziel/b.mp3");
}

TEST_F(ConversionEntries, YearAndTrackOfMinusOneAreLeftOut)
{
    // add returns the created record, so its track can be changed afterwards.
    CListData* none = m_rows.add("/m/a.mp3", "A", "T", "", -1);
    none->m_nTrack = -1;
    CListData* some = m_rows.add("/m/b.mp3", "A", "T", "", 1999);
    some->m_nTrack = 3;
    rh::NullProgress progress;
    const rh::ConversionJob job = rh::buildConversionJob(m_rows.rows(), CProjektData {}, m_settings, m_sources, progress);
    ASSERT_EQ(job.entries.size(), 2u);
    const Args& a = job.entries[0].arguments;
    EXPECT_EQ(std::count(a.begin(), a.end(), "--ty"), 0);
    EXPECT_EQ(std::count(a.begin(), a.end(), "--tn"), 0);
    // The value -1 must not leak into the arguments as a bare "-1" either.
    EXPECT_EQ(std::count(a.begin(), a.end(), "-1"), 0);
    const Args& b = job.entries[1].arguments;
    EXPECT_EQ(*(std::find(b.begin(), b.end(), "--ty") + 1), "1999");
    EXPECT_EQ(*(std::find(b.begin(), b.end(), "--tn") + 1), "3");
}

// Only .wav and .mp3 are converted, in any letter case ("e.Wav"). Every other source lands in
// notConvertible in row order and gets no entry.
TEST_F(ConversionEntries, OnlyWavAndMp3CanBeConvertedTheRestIsListed)
{
    m_rows.add("/m/a.wma", "A", "T");
    m_rows.add("/m/b.mp3", "A", "T");
    m_rows.add("/m/c.m4a", "A", "T");
    m_rows.add("/m/d.mid", "A", "T");
    m_rows.add("/m/e.Wav", "A", "T");
    m_settings.type = rh::OutputType::Wav;
    rh::NullProgress progress;
    const rh::ConversionJob job = rh::buildConversionJob(m_rows.rows(), CProjektData {}, m_settings, m_sources, progress);
    EXPECT_EQ(job.notConvertible, (std::vector<std::string> {"/m/a.wma", "/m/c.m4a", "/m/d.mid"}));
    ASSERT_EQ(job.entries.size(), 2u);
    EXPECT_EQ(job.entries[0].output, "/ziel/b.wav");
    EXPECT_EQ(job.entries[1].output, "/ziel/e.wav");
    // With WAV output, the extension is replaced by ".wav".
    EXPECT_FALSE(job.entries[0].privateTag.hasData()); // a WAV file gets no private frame
}

TEST(TagSources, StoredAsNumberAndTextAndReadBack)
{
    // Stored form is "<kind number>|<text>": Text is 3, Record 2, Empty 1. The text after the
    // first bar is kept whole, bars included; a Record source drops its text.
    EXPECT_EQ(rh::tagSourceText({TagSourceKind::Text, "a|b"}), "3|a|b");
    EXPECT_EQ(rh::tagSourceText({TagSourceKind::Record, "ignored"}), "2|");
    EXPECT_EQ(rh::parseTagSource("3|a|b"), (rh::TagSource {TagSourceKind::Text, "a|b"}));
    EXPECT_EQ(rh::parseTagSource("1|"), (rh::TagSource {TagSourceKind::Empty, ""}));
    // An unknown kind number and a text without a bar both parse to nothing.
    EXPECT_FALSE(rh::parseTagSource("4|x"));
    EXPECT_FALSE(rh::parseTagSource("x"));
}

TEST(ArgumentLine, QuotesOnlyWhatNeedsIt)
{
    // Only the empty argument and those holding spaces, quotes or backslashes are quoted. Inside
    // quotes, quotes and backslashes get a backslash; "-" stays bare.
    EXPECT_EQ(rh::argumentLine({"--tt", "Ein \"Titel\"", "", "a\\b", "-"}), R"(--tt "Ein \"Titel\"" "" "a\\b" -)");
}

TEST(EncoderPathArgument, APathIsNeverAnOption)
{
    // A relative path starting with "-" gets "./" in front so LAME cannot take it as an option.
    // Paths with "-" elsewhere, or starting with "/", stay unchanged.
    EXPECT_EQ(rh::encoderPathArgument("-aus/a.mp3"), "./-aus/a.mp3");
    EXPECT_EQ(rh::encoderPathArgument("--help"), "./--help");
    EXPECT_EQ(rh::encoderPathArgument("aus/-a.mp3"), "aus/-a.mp3");
    EXPECT_EQ(rh::encoderPathArgument("/-aus/a.mp3"), "/-aus/a.mp3");
}

} // namespace
