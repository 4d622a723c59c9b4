// FLAC, Ogg Vorbis, Opus and AIFF files made by their own encoders and tagged by mutagen, read
// through the reader workers as a scan reads them, and compared field by field with what
// mutagen reads of the same files.
#include "core/audio/AudioRecordReader.h"
#include "core/audio/FormatFiles.h"
#include "core/audio/ReaderPool.h"
#include "core/audio/VorbisCommentFields.h"
#include "core/catalogue/ListData.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

using Mutagen = std::vector<std::pair<std::string, std::string>>;

// Returns the first value under the name, or an empty string, so a key mutagen lacks compares
// equal to an empty field.
std::string valueOf(const Mutagen& m, const std::string& name)
{
    for (const auto& [k, v] : m)
        if (k == name)
            return v;
    return {};
}

// Picture entries are keyed "p:" followed by their description; this returns the keys without that
// prefix.
std::vector<std::string> picturesOf(const Mutagen& m)
{
    std::vector<std::string> out;
    for (const auto& [k, v] : m)
        if (k.rfind("p:", 0) == 0)
            out.push_back(k.substr(2));
    return out;
}

// Written to every file by mutagen. RILLENHOF holds the own comment: version 1 and eight entries.
// Each PICTURE gives type, MIME type, description and data size.
const std::vector<std::string> kComments = {
    "TITLE=Grüße – 東京", "ARTIST=Künstler", "ALBUMARTIST=Die Band", "ALBUM=Album Ä", "DATE=2021-05-03",
    "GENRE=Jazz", "TRACKNUMBER=7/12", "COMMENT=Kommentar ö", "COMPOSER=Komponistin", "COPYRIGHT=(c) Verlag",
    "ENCODED-BY=Jemand", "ORIGINALARTIST=Erste", "WEBSITE=https://example.org/", "LYRICS=Zeile 1\nZeile 2",
    "RILLENHOF=1\nSuche\n*****\n120\nU1\nU2\nU3\nZusatz\nCo", "PICTURE=3|image/png|Vorne|5000",
    "PICTURE=0|image/jpeg|Andere|300"};

struct FormatCase {
    const char* name;
    std::function<std::string(const rhtest::TempDir&)> make;
    int32_t type;
    const char* version;
    const char* bits; // the layer column of lossless files
};

// The two FLAC cases differ in bit depth, sample rate and duration, so the "16 Bit" and "24 Bit"
// layer values both get checked.
const FormatCase kCases[] = {
    {"flac16", [](const auto& d) { return rhtest::makeFlac(d, "a16.flac", 3.5, 16, 44100, 4096); }, DATEITYP_FLAC,
     "FLAC", "16 Bit"},
    {"flac24", [](const auto& d) { return rhtest::makeFlac(d, "a24.flac", 2.2, 24, 96000, 20000); }, DATEITYP_FLAC,
     "FLAC", "24 Bit"},
    {"ogg", [](const auto& d) { return rhtest::makeOgg(d, "a.ogg", 3.5); }, DATEITYP_OGG, "Ogg Vorbis", ""},
    {"opus", [](const auto& d) { return rhtest::makeOpus(d, "a.opus", 3.5); }, DATEITYP_OPUS, "Opus", ""},
};

TEST(FormatFiles, ScanEqualsMutagenFieldByField)
{
    rhtest::TempDir dir;
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make(dir);
        rhtest::tagFormatWithMutagen(path, kComments);
        const Mutagen m = rhtest::readFormatWithMutagen(path);

        // A single read with no facts, as a scan reads a file.
        const auto r = rh::AudioRecordReader(rh::sharedReaderPool(), false).read({path, path, std::nullopt});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->m_nDateityp, c.type);
        EXPECT_EQ(r->version(), c.version);
        EXPECT_EQ(r->layer(), c.bits);
        // Mutagen reports length in fractional seconds, and its value cut to whole seconds must
        // equal the record's.
        EXPECT_EQ(r->m_nLaenge, static_cast<int>(std::stod(valueOf(m, "info.length"))));
        EXPECT_EQ(r->m_nSampleRate, std::stoi(valueOf(m, "info.sample_rate")));
        EXPECT_EQ(r->kanal(), valueOf(m, "info.channels") == "2" ? "Stereo" : "Mono");
        // Bit rate is compared only for FLAC and only when mutagen gives one, within 2% plus 1: at
        // 1000 kbit/s the record may differ by 21.
        if (const int mutagenRate = std::stoi(valueOf(m, "info.bitrate")) / 1000; mutagenRate > 0 && c.type == DATEITYP_FLAC) {
            EXPECT_NEAR(r->m_nBitRate, mutagenRate, mutagenRate / 50 + 1);
        }
        EXPECT_GT(r->m_nBitRate, 0);
        // The VBR field is 0 for FLAC and -1 for Ogg Vorbis and Opus.
        EXPECT_EQ(r->m_bVBR, c.type == DATEITYP_FLAC ? 0 : -1);

        // Every text as mutagen reads it, under the keys of the table.
        EXPECT_EQ(r->titel(), valueOf(m, "c:TITLE"));
        EXPECT_EQ(r->interpret(), valueOf(m, "c:ARTIST"));
        EXPECT_EQ(r->album(), valueOf(m, "c:ALBUM"));
        // The year comes from "2021-05-03" and the track from "7/12", each as its leading number.
        EXPECT_EQ(r->m_nJahr, 2021);
        EXPECT_EQ(r->m_nTrack, 7);
        EXPECT_EQ(r->genre(), valueOf(m, "c:GENRE"));
        EXPECT_EQ(r->kommentar(), valueOf(m, "c:COMMENT"));
        EXPECT_EQ(r->komponist(), valueOf(m, "c:COMPOSER"));
        EXPECT_EQ(r->rechtevermerk(), valueOf(m, "c:COPYRIGHT"));
        EXPECT_EQ(r->kodiertVon(), valueOf(m, "c:ENCODED-BY"));
        EXPECT_EQ(r->origInterpret(), valueOf(m, "c:ORIGINALARTIST"));
        EXPECT_EQ(r->url(), valueOf(m, "c:WEBSITE"));
        // The eight entries of the own comment, in the order they were written.
        const std::string_view own[] = {r->suchbegriff(), r->bewertung(), r->tempo(), r->user1(),
                                   r->user2(), r->user3(), r->albumzusatz(), r->coInterpret()};
        EXPECT_EQ(std::vector<std::string_view>(std::begin(own), std::end(own)),
                  (std::vector<std::string_view> {"Suche", "*****", "120", "U1", "U2", "U3", "Zusatz", "Co"}));

        // Pictures and lyrics, as the form and the picture window ask for them.
        rh::FormatFile file;
        // With true, pictures and lyrics are read too.
        ASSERT_TRUE(rh::readFormatFile(path, file, true));
        std::vector<std::string> pictures;
        for (const rh::EmbeddedPicture& p : file.pictures)
            pictures.push_back(std::to_string(p.type) + "|" + p.mime + "|" + p.description + "|"
                               + std::to_string(p.data.size()));
        std::vector<std::string> expected;
        for (const std::string& p : picturesOf(m))
            expected.push_back(p.substr(0, p.rfind('|')));
        EXPECT_EQ(pictures, expected);
        EXPECT_EQ(file.lyrics, std::vector<std::string> {"Zeile 1\nZeile 2"});
    }
}

TEST(FormatFiles, AiffIdChunkReadsAsAnMp3Tag)
{
    rhtest::TempDir dir;
    struct AiffCase {
        const char* name;
        int bits, channels;
    };
    // One 16-bit stereo file named ".aiff" and one 24-bit mono file named ".aif".
    for (const AiffCase c : {AiffCase {"a.aiff", 16, 2}, AiffCase {"m.aif", 24, 1}}) {
        SCOPED_TRACE(c.name);
        const std::string path = rhtest::makeAiff(dir, c.name, 2.5, c.bits, c.channels);
        // AIFF carries ID3 frames, so the tags here are MP3 frame names; the own comment rides in
        // a private frame.
        rhtest::tagFormatWithMutagen(path, {"TIT2=Grüße 東京", "TPE1=Künstler", "TALB=Album", "TRCK=3/9", "TYER=1999",
                                            "TCON=Rock", "COMM=Kommentar", "PRIV=Rillenhof|010801000002004100",
                                            "USLT=Liedtext", "PICTURE=3|image/png|Vorne|777"});
        const Mutagen m = rhtest::readFormatWithMutagen(path);
        const auto r = rh::AudioRecordReader(rh::sharedReaderPool(), false).read({path, path, std::nullopt});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->m_nDateityp, DATEITYP_AIFF);
        EXPECT_EQ(r->version(), "AIFF");
        EXPECT_EQ(r->layer(), std::to_string(c.bits) + " Bit");
        EXPECT_EQ(r->m_nLaenge, static_cast<int>(std::stod(valueOf(m, "info.length"))));
        EXPECT_EQ(r->m_nSampleRate, 44100);
        EXPECT_EQ(r->kanal(), c.channels == 2 ? "Stereo" : "Mono");
        // For AIFF the bit rate must equal mutagen's bits per second divided by 1000 exactly.
        EXPECT_EQ(r->m_nBitRate, std::stoi(valueOf(m, "info.bitrate")) / 1000);
        EXPECT_EQ(r->titel(), valueOf(m, "c:TIT2"));
        EXPECT_EQ(r->interpret(), "Künstler");
        EXPECT_EQ(r->album(), "Album");
        EXPECT_EQ(r->m_nTrack, 3);
        EXPECT_EQ(r->m_nJahr, 1999);
        EXPECT_EQ(r->genre(), "Rock");
        EXPECT_EQ(r->kommentar(), "Kommentar");
        EXPECT_EQ(r->bewertung(), "A"); // the second entry of the private frame

        rh::FormatFile file;
        ASSERT_TRUE(rh::readFormatFile(path, file, true));
        ASSERT_EQ(file.pictures.size(), 1u);
        EXPECT_EQ(file.pictures[0].data.size(), 777u);
        EXPECT_EQ(file.lyrics, std::vector<std::string> {"Liedtext"});
    }
}

TEST(FormatFiles, FallbackKeysAndFilesThatAreNot)
{
    // PERFORMER and ALBUMARTIST give the artist only where ARTIST is missing; YEAR the year
    // where DATE is; keys are matched without regard to case and the first value counts.
    const struct {
        rh::VorbisComments comments;
        std::string artist;
        int year;
    } cases[] = {
        {{{"albumartist", "AA"}, {"Performer", "P"}}, "P", -1},
        {{{"ALBUMARTIST", "AA"}}, "AA", -1},
        {{{"ALBUMARTIST", "AA"}, {"artist", "A1"}, {"ARTIST", "A2"}, {"YEAR", "1980"}}, "A1", 1980},
        {{{"YEAR", "1980"}, {"date", "2001"}}, "", 2001},
    };
    // Each case fills fresh fields; a year of -1 means no year key was applied.
    for (const auto& c : cases) {
        rh::AudioFields f;
        rh::applyVorbisComments(c.comments, f);
        EXPECT_EQ(f.interpret, c.artist);
        EXPECT_EQ(f.jahr, c.year);
    }

    rhtest::TempDir dir;
    // A file named as one of the new types that is not one keeps its directory data.
    const std::string wrong = dir.write("falsch.flac", std::string(5000, 'x'));
    const auto r = rh::AudioRecordReader(rh::sharedReaderPool(), false).read({wrong, wrong, std::nullopt});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_nDateityp, DATEITYP_FLAC);
    EXPECT_EQ(r->m_nDateigroesse, 5000);
    EXPECT_EQ(r->m_nLaenge, -1);
    rh::FormatFile file;
    EXPECT_FALSE(rh::readFormatFile(wrong, file, false));
    // An Ogg Vorbis file named ".opus" is not taken for Opus.
    const std::string ogg = rhtest::makeOgg(dir, "wirklich-vorbis.opus", 1.0);
    // readFormatFile checks the content, so an Ogg Vorbis stream is refused even when named
    // ".opus".
    EXPECT_FALSE(rh::readFormatFile(ogg, file, false));
}

} // namespace
