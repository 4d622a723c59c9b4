/*
 * Tests CUtil_MP3's record, summary, picture and lyrics readers on MP3 files made by the encoder
 * helper with the listed options and then tagged at tag version 1, 3 or 4. The technical cases
 * check MPEG version, layer, channel mode, bitrate range, VBR flag, sample rate, whole-second
 * length and file size. The tag cases check text fields, ID3v1 genre names, the -1 and empty
 * defaults for missing values, and the private frame, whose owner must match case for case. Every
 * file lives in its own TempDir and is read through the local read helper.
 */
#include "core/audio/Util_MP3.h"
#include "support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace rh;
using rhtest::makeMp3;
using rhtest::tagWithMutagen;

namespace {

// Returns the fields even when readRecord fails. The EXPECT only records the failure, so the
// checks that follow run against the partly filled or default fields and report their own
// mismatches.
AudioFields read(const std::string& path)
{
    AudioFields f;
    EXPECT_TRUE(CUtil_MP3::readRecord(path, f)) << path;
    return f;
}

} // namespace

TEST(Mp3Technical, StreamsFromLame)
{
    rhtest::TempDir dir;
    // minKbit and maxKbit bound the reported bitrate. They are equal for constant-rate options,
    // and for -V they span the range a VBR average may fall in, for example 60 to 320 at MPEG 1
    // with -V 2.
    struct Case {
        std::vector<std::string> lame;
        const char* version;
        const char* channel;
        int minKbit, maxKbit, vbr, sampleRate;
    };
    const Case cases[] = {
        {{"-b", "128"}, "MPEG 1", "Joint Stereo", 128, 128, 0, 44100},
        {{"-b", "128", "-m", "s"}, "MPEG 1", "Stereo", 128, 128, 0, 44100},
        {{"-b", "64", "-m", "m"}, "MPEG 1", "Single Channel", 64, 64, 0, 44100},
        {{"-V", "2"}, "MPEG 1", "Joint Stereo", 60, 320, 1, 44100},
        // MPEG-2 / 2.5 VBR: the library halves these; ours come from the VBR header.
        {{"-V", "2", "--resample", "22.05"}, "MPEG 2", "Joint Stereo", 30, 160, 1, 22050},
        {{"-V", "6", "--resample", "8"}, "MPEG 2.5", "Joint Stereo", 8, 64, 1, 8000},
        {{"-b", "16", "--resample", "8"}, "MPEG 2.5", "Joint Stereo", 16, 16, 0, 8000},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name from the running index. The 10-second input is why
        // every case expects laenge 10.
        const std::string path = makeMp3(dir, "f" + std::to_string(n++) + ".mp3", c.lame, 10.0);
        const AudioFields f = read(path);
        SCOPED_TRACE(path + " " + c.version);
        EXPECT_EQ(f.version, c.version);
        EXPECT_EQ(f.layer, "Layer III");
        EXPECT_EQ(f.kanal, c.channel);
        EXPECT_GE(f.bitRate, c.minKbit);
        EXPECT_LE(f.bitRate, c.maxKbit);
        EXPECT_EQ(f.vbr, c.vbr);
        EXPECT_EQ(f.sampleRate, c.sampleRate);
        EXPECT_EQ(f.laenge, 10);
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        // Opening with ios::ate puts the read position at the end, so tellg gives the whole file
        // size, and that is what dateigroesse must equal.
        EXPECT_EQ(f.dateigroesse, static_cast<int>(in.tellg()));
    }
}

// id3lib's frame size overflows at these rates, and its playing time with it (0 s); with
// and without LAME's Info header, mono and stereo, the length is ours.
TEST(Mp3Technical, CbrLengthAtRatesTheLibraryGetsWrong)
{
    rhtest::TempDir dir;
    int n = 0;
    // Four rates times three variants (plain, -t for no Info header, -m m for mono) gives twelve
    // 4-second files.
    for (const char* rate : {"48", "80", "96", "112"}) {
        for (const std::vector<std::string>& extra : {std::vector<std::string> {}, {"-t"}, {"-m", "m"}}) {
            // Resampling to 44.1 kHz keeps every file at MPEG 1, so only the bitrate changes
            // between cases.
            std::vector<std::string> lame = {"-b", rate, "--resample", "44.1"};
            lame.insert(lame.end(), extra.begin(), extra.end());
            const std::string path = makeMp3(dir, "cbr" + std::to_string(n++) + ".mp3", lame, 4.0);
            const AudioFields f = read(path);
            SCOPED_TRACE(path + " " + rate);
            EXPECT_EQ(f.bitRate, std::atoi(rate));
            EXPECT_EQ(f.vbr, 0);
            EXPECT_EQ(f.laenge, 4);
        }
    }
}

TEST(Mp3Technical, VbrHeaderBehindALargeTag)
{
    // id3lib misses the Xing header behind a tag with an embedded cover and would report the
    // first frame's rate and a length from it.
    rhtest::TempDir dir;
    const std::string path = makeMp3(dir, "cover.mp3", {"-V", "4"}, 10.0);
    // The large cover picture makes the tag big enough that the VBR header lies well behind the
    // file start.
    tagWithMutagen(path, 3, {"BIGAPIC=20000", "TIT2=Mit Bild"});
    const AudioFields f = read(path);
    EXPECT_EQ(f.vbr, 1);
    EXPECT_EQ(f.laenge, 10);
    // A -V 4 file averages below 128 kbit/s, so a reader that used a single high-rate frame
    // instead of the VBR header could exceed this bound.
    EXPECT_LT(f.bitRate, 128);
    EXPECT_EQ(f.titel, "Mit Bild");
}

// Four inputs must all be refused: an empty file, a path that does not exist, a directory named
// like an MP3, and WAV data under an .mp3 name. The same fields object is reused because only the
// return value is checked.
TEST(Mp3Technical, UnreadableFiles)
{
    rhtest::TempDir dir;
    const std::string empty = dir.write("leer.mp3", "");
    const std::string wav = rhtest::makeWav(dir, "w.wav", 1.0);
    const std::string renamed = dir.file("wav.mp3");
    // After the rename the extension says MP3 while the content is WAV, so readRecord cannot go by
    // the name alone.
    std::rename(wav.c_str(), renamed.c_str());
    // The directory gets an .mp3 name so it passes any check on the extension and must be refused
    // as a directory.
    ASSERT_EQ(std::system(("mkdir " + dir.file("ordner.mp3")).c_str()), 0);
    AudioFields f;
    for (const std::string& p : {empty, dir.file("fehlt.mp3"), dir.file("ordner.mp3"), renamed})
        EXPECT_FALSE(CUtil_MP3::readRecord(p, f)) << p;
}

TEST(Mp3Tags, TextsGenreTrackAndYear)
{
    rhtest::TempDir dir;
    const std::string path = makeMp3(dir, "t.mp3", {"-b", "64"}, 1.0);
    // TRCK "03/12" must give track 3, the number before the slash. The comment frame carries a
    // description and a language, and only its text may reach kommentar.
    tagWithMutagen(path, 3, {"TIT2=Dvořák – Ödön 東京", "TPE1=Müller", "TALB=Album Ä", "TRCK=03/12", "TYER=1987",
                             "TCON=(17)", "TCOM=Komponist", "COMM=irgendwas|eng|Erster Kommentar"});
    const AudioFields f = read(path);
    EXPECT_EQ(f.titel, "Dvořák – Ödön 東京");
    EXPECT_EQ(f.interpret, "Müller");
    EXPECT_EQ(f.album, "Album Ä");
    EXPECT_EQ(f.track, 3);
    EXPECT_EQ(f.jahr, 1987);
    EXPECT_EQ(f.genre, "(17)"); // an ID3v2 genre stays as written
    EXPECT_EQ(f.komponist, "Komponist");
    EXPECT_EQ(f.kommentar, "Erster Kommentar");
    EXPECT_TRUE(f.hasId3v2);
}

TEST(Mp3Tags, Id3v1GenresAndMissingValues)
{
    rhtest::TempDir dir;
    struct Case { const char* genre; const char* expected; };
    // Genre bytes 0 to 147 map to names, and 148 and 255 fall outside the table and come back as
    // the number in parentheses.
    for (const Case c : {Case{"17", "Rock"}, Case{"0", "Blues"}, Case{"147", "Synthpop"}, Case{"148", "(148)"}, Case{"255", "(255)"}}) {
        const std::string path = makeMp3(dir, std::string("v1_") + c.genre + ".mp3", {"-b", "64", "-t"}, 1.0);
        // The ID3v1 spec gives only title, artist and genre, yet year 1999 and track 7 are
        // expected, so the tagging helper writes those two itself.
        tagWithMutagen(path, 1, {std::string("V1=Titel v1|Künstler|") + c.genre});
        const AudioFields f = read(path);
        EXPECT_EQ(f.genre, c.expected) << c.genre;
        EXPECT_EQ(f.titel, "Titel v1");
        EXPECT_EQ(f.interpret, "Künstler");
        EXPECT_EQ(f.jahr, 1999);
        EXPECT_EQ(f.track, 7);
        EXPECT_TRUE(f.hasId3v1);
        EXPECT_FALSE(f.hasId3v2);
    }
    // lame writes both tags, the ID3v1 copy with genre byte 255: that is no genre at all.
    const std::string both = makeMp3(dir, "both.mp3", {"-b", "64", "--tt", "T"}, 1.0);
    // This differs from the ID3v1-only case 255 in the loop, which yields "(255)"; here the file
    // also carries lame's ID3v2 tag and the result is empty.
    EXPECT_EQ(read(both).genre, "");

    const std::string bare = makeMp3(dir, "bare.mp3", {"-b", "64", "-t"}, 1.0);
    const AudioFields f = read(bare);
    // Absent track and year read as -1, not 0, and an absent title reads as an empty string.
    EXPECT_EQ(f.track, -1);
    EXPECT_EQ(f.jahr, -1);
    EXPECT_EQ(f.titel, "");
}

// A version 4 tag: TDRC "2021-04-01" must yield year 2021, and TRCK "5/9" yields 5. The comment
// frame has an empty description, and the private frame fills suchbegriff and bewertung while
// tempo stays empty.
TEST(Mp3Tags, Id3v24IsReadThroughTheSecondReader)
{
    rhtest::TempDir dir;
    const std::string path = makeMp3(dir, "v24.mp3", {"-b", "128"}, 2.0);
    tagWithMutagen(path, 4, {"TIT2=Grüße – 東京", "TPE1=Künstlerin", "TALB=Platte", "TRCK=5/9", "TDRC=2021-04-01",
                             "TCON=Jazz", "COMM=|deu|Kommentar ö",
                             "PRIV=Rillenhof|0108" "0400" "6b657900" "0300" "4131" "00" "0100" "00"});
    const AudioFields f = read(path);
    EXPECT_EQ(f.titel, "Grüße – 東京");
    EXPECT_EQ(f.interpret, "Künstlerin");
    EXPECT_EQ(f.album, "Platte");
    EXPECT_EQ(f.track, 5);
    EXPECT_EQ(f.jahr, 2021);
    EXPECT_EQ(f.genre, "Jazz");
    EXPECT_EQ(f.kommentar, "Kommentar ö");
    EXPECT_EQ(f.suchbegriff, "key");
    EXPECT_EQ(f.bewertung, "A1");
    EXPECT_EQ(f.tempo, "");
    EXPECT_EQ(f.bitRate, 128);
    EXPECT_EQ(f.laenge, 2);
}

// The same private payload under two owner strings that differ only in the first letter's case.
TEST(Mp3Tags, PrivateFrameOwnerMustMatchExactly)
{
    rhtest::TempDir dir;
    // count 3: search keyword, rating and tempo; the other five stay empty
    const std::string data = "0103" "0200" "6100" "0200" "6200" "0200" "6300";
    const std::string ours = makeMp3(dir, "p1.mp3", {"-b", "64"}, 1.0);
    tagWithMutagen(ours, 3, {"PRIV=Rillenhof|" + data});
    const AudioFields f = read(ours);
    EXPECT_EQ(f.suchbegriff, "a");
    EXPECT_EQ(f.bewertung, "b");
    EXPECT_EQ(f.tempo, "c");
    // user1 and coInterpret are among the fields the payload leaves unset.
    EXPECT_EQ(f.user1, "");
    EXPECT_EQ(f.coInterpret, "");

    const std::string other = makeMp3(dir, "p2.mp3", {"-b", "64"}, 1.0);
    tagWithMutagen(other, 3, {"PRIV=rillenhof|" + data});
    // With the lowercase owner the frame is ignored entirely, so the field that the exact owner
    // filled stays empty.
    EXPECT_EQ(read(other).suchbegriff, "");
}

TEST(Mp3Tags, PicturesLyricsAndSummary)
{
    rhtest::TempDir dir;
    const std::string path = makeMp3(dir, "pics.mp3", {"-b", "64"}, 1.0);
    tagWithMutagen(path, 3, {"MCDI=1", "TIT2=x", "APIC=7", "USLT=Zeile eins\nZeile zwei äöü", "UFID=1"});
    // readSummary counts pictures and frames and flags the MCDI, UFID and lyrics frames. The
    // expected counts are what the tagging helper writes for this spec.
    const TagSummary s = CUtil_MP3::readSummary(path);
    EXPECT_EQ(s.pictureCount, 5);
    EXPECT_TRUE(s.hasMcdi);
    EXPECT_TRUE(s.hasUfid);
    EXPECT_TRUE(s.hasLyrics);
    EXPECT_EQ(s.frameCount, 11);

    // With five pictures the valid indices are 0 to 4, so index 4 is the last one; its description
    // carries the index. Bytes 1 to 3 of a PNG file read "PNG".
    const auto pic = CUtil_MP3::readPicture(path, 4, false);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->mime, "image/png");
    EXPECT_EQ(pic->description, "Bild 4");
    EXPECT_EQ(pic->data.substr(1, 3), "PNG");
    EXPECT_FALSE(CUtil_MP3::readPicture(path, 5, false));
    // A true third argument returns a picture with empty data, so the call only shows that the
    // picture exists.
    const auto test = CUtil_MP3::readPicture(path, 0, true);
    ASSERT_TRUE(test);
    EXPECT_TRUE(test->data.empty());
    EXPECT_EQ(CUtil_MP3::readLyrics(path), "Zeile eins\nZeile zwei äöü");

    const std::string plain = makeMp3(dir, "plain.mp3", {"-b", "64", "-t"}, 1.0);
    // A file without any tag reports zero frames and no lyrics rather than failing.
    EXPECT_EQ(CUtil_MP3::readSummary(plain).frameCount, 0);
    EXPECT_EQ(CUtil_MP3::readLyrics(plain), "");
}
