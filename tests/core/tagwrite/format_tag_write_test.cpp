// Tag writes into FLAC, Ogg Vorbis, Opus and M4A files by the program's own container editors:
// mutagen reads the new values, every comment, picture and atom the write leaves alone comes
// back unchanged and in its place, and the standard decoders give the same audio as before.
// Damaged files are refused and stay as they were.
#include "core/tagwrite/FileTagWrite.h"

#include "core/audio/ReaderPool.h"
#include "support/FormatFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace rh;
using rhtest::EncodedFormat;

namespace {

using Lines = std::vector<std::string>;

// Reads the whole file as raw bytes. A missing file gives an empty string, because streaming an
// unopened stream's rdbuf inserts nothing.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncates and replaces the whole file, so the damage cases write back exactly the bytes they
// altered.
void writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool startsWithAny(const std::string& line, const Lines& keys)
{
    // A key counts only when a tab follows it, as in the encodedTags lines, so "TITLE" does not
    // match a line for a longer key such as "TITLESORT".
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return line.rfind(k + "\t", 0) == 0; });
}

// Takes the lines by value and returns a filtered copy, so the before and after lists can be
// filtered again with other keys.
Lines without(Lines lines, const Lines& keys)
{
    std::erase_if(lines, [&](const std::string& l) { return startsWithAny(l, keys); });
    return lines;
}

Lines only(Lines lines, const Lines& keys)
{
    std::erase_if(lines, [&](const std::string& l) { return !startsWithAny(l, keys); });
    return lines;
}

// Prints the MD5 that metaflac finds in STREAMINFO. An unchanged value shows that the write left
// the FLAC stream header alone.
std::string streamMd5(const std::string& flac)
{
    return rhtest::runProcess("/usr/bin/metaflac", {"--show-md5sum", flac}).out;
}

bool isMp4(EncodedFormat f)
{
    return f == EncodedFormat::M4aAac || f == EncodedFormat::M4aAacMoovFirst || f == EncodedFormat::M4aAlac;
}

// Every format not named here, which is each M4A variant, gets the .m4a name.
const char* nameFor(EncodedFormat f)
{
    switch (f) {
    case EncodedFormat::Flac16:
    case EncodedFormat::Flac24: return "stueck.flac";
    case EncodedFormat::OggVorbis: return "stueck.ogg";
    case EncodedFormat::Opus: return "stueck.opus";
    default: return "stueck.m4a";
    }
}

// The tags every fixture starts with: some the writes touch, some they must leave alone.
std::vector<std::string> startingTags(EncodedFormat f)
{
    // The MP4 list holds the same fields as the Vorbis comment list below: title, artist, track 3
    // of 12, composer, a freeform mood item and two pictures.
    if (isMp4(f))
        return {"\xC2\xA9nam=Alter Titel", "\xC2\xA9" "ART=Kapelle", "trkn=3/12", "\xC2\xA9wrt=Jemand",
                "----:com.apple.iTunes:MOOD=heiter", "PICTURES=2"};
    return {"TITLE=Alter Titel", "ARTIST=Kapelle", "TRACKNUMBER=3/12", "COMPOSER=Jemand", "MOOD=heiter",
            "PICTURES=2"};
}

// Per-format names of the four fields the tests change, so one test body can check both Vorbis
// comments and MP4 atoms.
struct Keys {
    std::string title, lyrics, track, picture;
};

Keys keysFor(EncodedFormat f)
{
    if (isMp4(f))
        return {"\xC2\xA9nam", "\xC2\xA9lyr", "trkn", "covr"};
    return {"TITLE", "LYRICS", "TRACKNUMBER", "PICTURE"};
}

class FormatTagWrite : public ::testing::TestWithParam<EncodedFormat> {
protected:
    // Encodes a fresh file of the test's format in the test's own temp directory and gives it the
    // starting tags. Each TEST_P therefore begins from the same state.
    std::string fixture()
    {
        const std::string path = rhtest::encodedFile(m_dir, GetParam(), nameFor(GetParam()));
        rhtest::tagEncodedFile(path, startingTags(GetParam()));
        return path;
    }
    // Each write gets its own ReaderPool, so no worker state carries over from one write to the
    // next.
    TagWriteOutcome write(const std::string& path, const TagWriteRequest& r)
    {
        ReaderPool pool;
        return writeTagsOfFile(path, r, pool);
    }
    rhtest::TempDir m_dir;
};

PictureData newPicture(size_t size)
{
    PictureData p;
    p.mime = "image/jpeg";
    // Four JPEG header bytes followed by `size` filler bytes, so the picture is size + 4 bytes
    // long.
    p.bytes = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(size, 'x');
    return p;
}

} // namespace

TEST_P(FormatTagWrite, OneFieldChangesAndEverythingElseStays)
{
    const std::string path = fixture();
    const Lines before = rhtest::encodedTags(path);
    const std::string audio = rhtest::decodedAudio(path);
    const std::string md5 = streamMd5(path);
    const size_t size = std::filesystem::file_size(path);

    TagWriteRequest r;
    // The title carries non-ASCII UTF-8 bytes, so the test also checks that the text round-trips
    // without being re-encoded.
    r.title = "Neuer Titel \xC3\x84\xC3\x96\xC3\x9C";
    const TagWriteOutcome out = write(path, r);
    ASSERT_TRUE(out.ok) << out.reason;

    const Keys k = keysFor(GetParam());
    const Lines after = rhtest::encodedTags(path);
    EXPECT_EQ(only(after, {k.title}), Lines {k.title + "\t'Neuer Titel \xC3\x84\xC3\x96\xC3\x9C'"});
    // Every other line, including pictures and foreign fields, must be byte-for-byte what mutagen
    // showed before.
    EXPECT_EQ(without(after, {k.title}), without(before, {k.title}));
    EXPECT_EQ(rhtest::decodedAudio(path), audio);
    // The size the outcome reports must match the file on disk after the write.
    EXPECT_EQ(out.fileSize, static_cast<int64_t>(std::filesystem::file_size(path)));
    // Only FLAC is held to an unchanged STREAMINFO MD5 and an unchanged file size. For FLAC the
    // small change must fit in the existing padding.
    if (!isMp4(GetParam()) && GetParam() != EncodedFormat::OggVorbis && GetParam() != EncodedFormat::Opus) {
        EXPECT_EQ(streamMd5(path), md5);
        EXPECT_EQ(std::filesystem::file_size(path), size) << "the padding takes up the change";
    }

    // Written again with the same value: the file is not touched.
    const auto inode = std::filesystem::last_write_time(path);
    // A second write of the same request must leave both the content and the modification time as
    // they were.
    const std::string bytes = readAll(path);
    ASSERT_TRUE(write(path, r).ok);
    EXPECT_TRUE(readAll(path) == bytes) << "the file was written again";
    EXPECT_EQ(std::filesystem::last_write_time(path), inode);
}

TEST_P(FormatTagWrite, PictureLyricsAndNumbers)
{
    const std::string path = fixture();
    const Lines before = rhtest::encodedTags(path);
    const std::string audio = rhtest::decodedAudio(path);
    const Keys k = keysFor(GetParam());

    TagWriteRequest r;
    r.picture = newPicture(100);
    r.lyrics = "Erste Zeile\nZweite Zeile";
    r.track = 5;
    const TagWriteOutcome out = write(path, r);
    ASSERT_TRUE(out.ok) << out.reason;

    const Lines after = rhtest::encodedTags(path);
    EXPECT_EQ(without(after, {k.picture, k.lyrics, k.track}), without(before, {k.picture, k.lyrics, k.track}));
    EXPECT_EQ(only(after, {k.lyrics}), Lines {k.lyrics + "\t'Erste Zeile\\nZweite Zeile'"});
    // The track total 12 from the starting "3/12" is kept. mutagen shows the MP4 trkn item as a
    // tuple and the Vorbis comment as a string.
    EXPECT_EQ(only(after, {k.track}), Lines {isMp4(GetParam()) ? k.track + "\t(5, 12)" : k.track + "\t'5/12'"});
    // The front cover is replaced in its place, the other picture stays.
    const Lines oldPictures = only(before, {k.picture});
    const Lines newPictures = only(after, {k.picture});
    // The fixture has exactly two pictures, and the write must not add a third.
    ASSERT_EQ(oldPictures.size(), 2u);
    ASSERT_EQ(newPictures.size(), 2u);
    EXPECT_NE(newPictures[0], oldPictures[0]);
    EXPECT_EQ(newPictures[1], oldPictures[1]);
    EXPECT_EQ(rhtest::decodedAudio(path), audio);

    // Pictures and lyrics removed.
    TagWriteRequest gone;
    gone.removePictures = true;
    gone.removeLyrics = true;
    ASSERT_TRUE(write(path, gone).ok);
    const Lines last = rhtest::encodedTags(path);
    // After removal no picture or lyrics lines remain, and every other field stays as the first
    // write left it.
    EXPECT_TRUE(only(last, {k.picture, k.lyrics}).empty());
    EXPECT_EQ(without(last, {k.picture, k.lyrics}), without(after, {k.picture, k.lyrics}));
    EXPECT_EQ(rhtest::decodedAudio(path), audio);
}

// A picture larger than any padding: the audio moves (FLAC frames, Ogg pages renumbered, MP4
// chunk offsets) and must still decode to the same samples.
TEST_P(FormatTagWrite, APictureLargerThanThePaddingMovesTheAudioIntact)
{
    const std::string path = fixture();
    const Lines before = rhtest::encodedTags(path);
    const std::string audio = rhtest::decodedAudio(path);
    const Keys k = keysFor(GetParam());

    TagWriteRequest r;
    // About 200 kB, more than the padding can hold, so the write has to move the audio.
    r.picture = newPicture(200000);
    const TagWriteOutcome out = write(path, r);
    ASSERT_TRUE(out.ok) << out.reason;
    EXPECT_GT(std::filesystem::file_size(path), 200000u);
    const Lines after = rhtest::encodedTags(path);
    EXPECT_EQ(without(after, {k.picture}), without(before, {k.picture}));
    // The old front cover is replaced rather than joined, so there are still two pictures.
    EXPECT_EQ(only(after, {k.picture}).size(), 2u);
    EXPECT_EQ(rhtest::decodedAudio(path), audio);

    // And back to a small one: the room left becomes padding.
    r.picture = newPicture(10);
    ASSERT_TRUE(write(path, r).ok);
    EXPECT_EQ(without(rhtest::encodedTags(path), {k.picture}), without(before, {k.picture}));
    EXPECT_EQ(rhtest::decodedAudio(path), audio);
}

TEST_P(FormatTagWrite, OwnFieldsAndStrip)
{
    const std::string path = fixture();
    const std::string audio = rhtest::decodedAudio(path);
    const Keys k = keysFor(GetParam());
    // The program's own field lives under a freeform MP4 key, and in the Vorbis formats under a
    // plain comment name.
    const std::string own = isMp4(GetParam()) ? "----:Rillenhof:RILLENHOF" : "RILLENHOF";

    TagWriteRequest r;
    r.own[0] = "Suchwort";
    r.own[7] = "Gast";
    ASSERT_TRUE(write(path, r).ok);
    const Lines after = rhtest::encodedTags(path);
    ASSERT_EQ(only(after, {own}).size(), 1u);
    // Only the start of the value is checked: mutagen shows the MP4 item as binary data, and the
    // Vorbis comment as text starting with the prefix shown.
    EXPECT_NE(only(after, {own})[0].find(isMp4(GetParam()) ? "bytes:" : "'1\\nSuchwort\\n"), std::string::npos);

    TagWriteRequest strip;
    strip.strip = true;
    ASSERT_TRUE(write(path, strip).ok);
    const Lines stripped = rhtest::encodedTags(path);
    // A strip keeps only the title, track, pictures, own field and artist. Composer and mood must
    // be gone, and nothing new may appear.
    EXPECT_EQ(stripped, only(after, {k.title, k.track, k.picture, own, isMp4(GetParam()) ? "\xC2\xA9" "ART" : "ARTIST"}));
    EXPECT_EQ(rhtest::decodedAudio(path), audio);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTagWrite,
                         ::testing::Values(EncodedFormat::Flac16, EncodedFormat::Flac24, EncodedFormat::OggVorbis,
                                           EncodedFormat::Opus, EncodedFormat::M4aAac,
                                           EncodedFormat::M4aAacMoovFirst, EncodedFormat::M4aAlac));

TEST(FormatTagWriteRefusal, DamagedFilesAreRefusedAndStayAsTheyWere)
{
    struct Case {
        EncodedFormat format;
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Flips bits in the byte `plus` past the marker. For "moov", the -2 wraps around in size_t, so
    // p + plus lands two bytes before the type, inside the box's big-endian size field.
    const auto at = [](std::string& b, std::string_view marker, size_t plus) {
        const size_t p = b.find(marker);
        ASSERT_NE(p, std::string::npos);
        b[p + plus] = static_cast<char>(b[p + plus] ^ 0x55);
    };
    const Case cases[] = {
        {EncodedFormat::Flac16, "a block length past the end", [&](std::string& b) { at(b, "fLaC", 4 + 4 + 34 + 1); }},
        {EncodedFormat::Flac16, "cut inside the blocks", [](std::string& b) { b.resize(200); }},
        {EncodedFormat::OggVorbis, "an audio page's byte", [](std::string& b) { b[b.size() - 100] ^= 0x55; }},
        {EncodedFormat::Opus, "a cut last page", [](std::string& b) { b.resize(b.size() - 10); }},
        {EncodedFormat::M4aAac, "moov's size", [&](std::string& b) { at(b, "moov", -2); }},
        {EncodedFormat::M4aAacMoovFirst, "an ilst item's size", [&](std::string& b) { at(b, "ilst", 4 + 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rhtest::TempDir dir;
        const std::string path = rhtest::encodedFile(dir, c.format, nameFor(c.format));
        rhtest::tagEncodedFile(path, startingTags(c.format));
        std::string bytes = readAll(path);
        c.damage(bytes);
        writeAll(path, bytes);
        TagWriteRequest r;
        r.title = "Neu";
        ReaderPool pool;
        const TagWriteOutcome out = writeTagsOfFile(path, r, pool);
        EXPECT_FALSE(out.ok);
        EXPECT_FALSE(out.reason.empty());
        // A refused write must leave the damaged bytes exactly as they were written.
        EXPECT_TRUE(readAll(path) == bytes) << "the file changed";
        // Two entries: the encoded file and the source WAV that encodedFile leaves next to it. The
        // bare-file test reads that "<name>.src.wav" file. A third entry would be a leftover
        // temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "a temporary file was left";
    }
}

// Files without any tags: the comment block, or udta/meta/ilst, are made.
TEST(FormatTagWriteBare, FilesWithoutTagsGetThem)
{
    rhtest::TempDir dir;
    const std::string flac = rhtest::encodedFile(dir, EncodedFormat::Flac16, "bare.flac");
    // metaflac removes every metadata block except STREAMINFO and leaves no padding, so the writer
    // has to build a comment block and room for it from nothing.
    ASSERT_EQ(rhtest::runProcess("/usr/bin/metaflac", {"--remove-all", "--dont-use-padding", flac}).exitCode, 0);

    // ffmpeg's M4A without metadata: an empty ilst, moov in front of the audio.
    const std::string wav = dir.file("bare.flac.src.wav");
    const std::string front = dir.file("front.m4a");
    ASSERT_EQ(rhtest::runProcess("/usr/bin/ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "aac", "-fflags",
                                                     "+bitexact", "-map_metadata", "-1", "-movflags", "+faststart", front})
                  .exitCode,
              0);
    // And one with moov behind the audio and its udta cut out: there is nothing to edit at all.
    const std::string back = dir.file("back.m4a");
    ASSERT_EQ(rhtest::runProcess("/usr/bin/ffmpeg", {"-v", "error", "-y", "-i", wav, "-c:a", "aac", "-fflags",
                                                     "+bitexact", "-map_metadata", "-1", back})
                  .exitCode,
              0);
    std::string bytes = readAll(back);
    // The last "moov" and "udta" matches are used, since moov sits behind the audio in this file.
    // Each box header starts 4 bytes before its type.
    const size_t moov = bytes.rfind("moov") - 4;
    const size_t udta = bytes.rfind("udta") - 4;
    // udta must lie inside moov, after moov's own header.
    ASSERT_GT(udta, moov);
    const auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16)
             | (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
    };
    const uint32_t udtaSize = be32(udta);
    // moov shrinks by exactly udta's size. Because moov comes after the audio, removing bytes from
    // it shifts no chunk offsets.
    const uint32_t moovSize = be32(moov) - udtaSize;
    bytes.erase(udta, udtaSize);
    // Writes the new moov size back in big-endian order, most significant byte first.
    for (int i = 0; i < 4; ++i)
        bytes[moov + static_cast<size_t>(i)] = static_cast<char>((moovSize >> (8 * (3 - i))) & 0xFF);
    writeAll(back, bytes);

    struct Case {
        std::string path;
        std::string titleKey;
        std::string pictureKey;
    };
    // A FLAC file with no tags, a faststart M4A with an empty ilst, and a trailing-moov M4A with
    // no udta. Each must gain a title and exactly one picture.
    for (const Case& c : {Case {flac, "TITLE", "PICTURE"}, Case {front, "\xC2\xA9nam", "covr"},
                          Case {back, "\xC2\xA9nam", "covr"}}) {
        SCOPED_TRACE(c.path);
        const std::string audio = rhtest::decodedAudio(c.path);
        const std::string md5 = streamMd5(c.path);
        TagWriteRequest r;
        r.title = "Erster Titel";
        r.picture = newPicture(50);
        ReaderPool pool;
        const TagWriteOutcome out = writeTagsOfFile(c.path, r, pool);
        ASSERT_TRUE(out.ok) << out.reason;
        const Lines tags = rhtest::encodedTags(c.path);
        EXPECT_EQ(only(tags, {c.titleKey}), Lines {c.titleKey + "\t'Erster Titel'"});
        EXPECT_EQ(only(tags, {c.pictureKey}).size(), 1u);
        EXPECT_EQ(rhtest::decodedAudio(c.path), audio);
        EXPECT_EQ(streamMd5(c.path), md5);
    }
}
