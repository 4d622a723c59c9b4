#include "core/audio/AudioPayloadHash.h"

#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

using namespace rh;
using rhtest::readFile;
using rhtest::runProcess;
using rhtest::TempDir;

namespace {

void run(const std::string& program, const std::vector<std::string>& args)
{
    const auto r = runProcess(program, args);
    ASSERT_EQ(r.exitCode, 0) << program << ": " << r.err;
}

void retag(const std::string& path, const std::string& title)
{
    run("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/retag.py", path, title});
}

// Two different pieces of audio (other notes), made once for the whole suite.
class AudioPayloadHashTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<TempDir>();
        for (const auto& [name, note] : {std::pair {"a.wav", "440"}, {"b.wav", "660"}})
            run("/usr/bin/sox", {"-n", "-r", "44100", "-b", "16", "-c", "2", s_dir->file(name), "synth", "2", "sine", note});
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    static std::string source(char which) { return s_dir->file(std::string(1, which) + ".wav"); }

    static std::unique_ptr<TempDir> s_dir;
    TempDir dir;
};
std::unique_ptr<TempDir> AudioPayloadHashTest::s_dir;

struct Encoding {
    const char* extension;
    PayloadKind kind;
    std::vector<std::string> (*command)(const std::string& wav, const std::string& out);
};

const Encoding kEncodings[] = {
    {"mp3", PayloadKind::Mpeg, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/lame", "--quiet", "-b", "128", w, o}; }},
    {"flac", PayloadKind::Flac, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/flac", "-s", "-f", "-o", o, w}; }},
    {"ogg", PayloadKind::Ogg, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/oggenc", "-Q", "-o", o, w}; }},
    {"opus", PayloadKind::Ogg, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/opusenc", "--quiet", w, o}; }},
    {"m4a", PayloadKind::Mp4, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/ffmpeg", "-v", "error", "-y", "-i", w, "-c:a", "aac", "-b:a", "96k", o}; }},
    {"wav", PayloadKind::Pcm, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/sox", w, o}; }},
    {"aiff", PayloadKind::Pcm, [](const std::string& w, const std::string& o) {
         return std::vector<std::string> {"/usr/bin/sox", w, o}; }},
};

std::string encode(const Encoding& e, const std::string& wav, const std::string& out)
{
    auto args = e.command(wav, out);
    const std::string program = args.front();
    args.erase(args.begin());
    run(program, args);
    return out;
}

// Every type: the same audio under other tags (a long comment moves the audio, and in an Ogg
// file it spreads the comment header over other pages) keeps its key, other audio does not;
// the file read in pieces and the bytes in memory agree.
TEST_F(AudioPayloadHashTest, SameAudioUnderOtherTagsKeepsItsKeyForEveryType)
{
    for (const Encoding& e : kEncodings) {
        SCOPED_TRACE(e.extension);
        const std::string ext = std::string(".") + e.extension;
        const std::string a = encode(e, source('a'), dir.file("a" + ext));
        const std::string b = encode(e, source('b'), dir.file("b" + ext));
        const std::string tagged = dir.file("Ordner/anders benannt" + ext);
        std::filesystem::create_directories(dir.file("Ordner"));
        std::filesystem::copy_file(a, tagged);
        retag(tagged, "Ein anderer Titel");
        ASSERT_NE(readFile(a), readFile(tagged));

        const auto ha = audioPayloadHashOfFile(a);
        ASSERT_TRUE(ha.ok()) << ha.error;
        EXPECT_EQ(ha.kind, e.kind);
        EXPECT_GT(ha.payloadBytes, 0u);
        EXPECT_EQ(audioPayloadHashOfFile(tagged).key(), ha.key());
        EXPECT_NE(audioPayloadHashOfFile(b).key(), ha.key());
        EXPECT_EQ(audioPayloadHashOfBytes(readFile(tagged)).key(), ha.key());
    }
}

std::string syncsafe(uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[3 - i] = static_cast<char>((v >> (7 * i)) & 0x7F);
    return out;
}

std::string le32(uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// An ID3v2.4 tag with one title frame; with a footer if asked.
std::string id3v24(bool footer)
{
    const std::string frame = std::string("TIT2") + syncsafe(4) + std::string(2, '\0') + std::string(1, '\3') + "abc";
    const std::string flags(1, footer ? '\x10' : '\0');
    std::string tag = std::string("ID3\4\0", 5) + flags + syncsafe(static_cast<uint32_t>(frame.size())) + frame;
    if (footer)
        tag += std::string("3DI\4\0", 5) + flags + syncsafe(static_cast<uint32_t>(frame.size()));
    return tag;
}

// An APEv2 tag with one item, with header and footer.
std::string ape()
{
    const std::string item = le32(3) + le32(0) + "Title" + std::string(1, '\0') + "abc";
    const auto part = [&](uint32_t flags) {
        return std::string("APETAGEX") + le32(2000) + le32(static_cast<uint32_t>(item.size() + 32)) + le32(1)
             + le32(flags) + std::string(8, '\0');
    };
    return part(0xA0000000u) + item + part(0x80000000u);
}

std::string lyrics3v2()
{
    const std::string body = "LYRICSBEGININD0000210LYR00005Hallo";
    char size[7];
    std::snprintf(size, sizeof size, "%06zu", body.size());
    return body + size + "LYRICS200";
}

std::string id3v1()
{
    std::string tag = "TAG" + std::string("Titel");
    tag.resize(128, '\0');
    return tag;
}

// MPEG frames behind and before every kind of tag: ID3v2 with footer and APE in front,
// APE, Lyrics3, ID3v1 and an appended ID3v2 at the end.
TEST_F(AudioPayloadHashTest, MpegFramesAloneCountWhateverTagsSurroundThem)
{
    const std::string bare = readFile(encode(kEncodings[0], source('a'), dir.file("bare.mp3")));
    const std::string key = audioPayloadHashOfBytes(bare).key();
    const std::pair<const char*, std::string> cases[] = {
        {"ID3v2.4 with footer in front", id3v24(true) + bare},
        {"two ID3v2 tags and an APE tag in front", id3v24(false) + id3v24(true) + ape() + bare},
        {"APE, Lyrics3 and ID3v1 at the end", bare + ape() + lyrics3v2() + id3v1()},
        {"ID3v2 appended at the end", bare + id3v24(true) + id3v1()},
        {"tags at both ends", id3v24(false) + bare + lyrics3v2() + ape() + id3v1()},
    };
    for (const auto& [what, bytes] : cases) {
        const auto h = audioPayloadHashOfBytes(bytes);
        EXPECT_EQ(h.kind, PayloadKind::Mpeg) << what;
        EXPECT_EQ(h.key(), key) << what;
        EXPECT_EQ(audioPayloadHashOfFile(dir.write("t.mp3", bytes)).key(), key) << what;
    }
    std::string changed = bare;
    changed[changed.size() / 2] ^= 1;
    EXPECT_NE(audioPayloadHashOfBytes(changed).key(), key);
}

// A tag larger than the reading window in front of the audio, and a payload over several windows.
TEST_F(AudioPayloadHashTest, LargeTagsAndLongAudioAreReadInPieces)
{
    const std::string bare = rhtest::makeMp3(dir, "long.mp3", {"-b", "320"}, 40.0);
    const std::string big = dir.file("big.mp3");
    std::filesystem::copy_file(bare, big);
    rhtest::tagWithMutagen(big, 3, {"BIGAPIC=1500000"});
    const auto h = audioPayloadHashOfFile(bare);
    ASSERT_GT(h.payloadBytes, 1u << 20);
    EXPECT_EQ(audioPayloadHashOfFile(big).key(), h.key());
    EXPECT_EQ(audioPayloadHashOfBytes(readFile(big)).key(), h.key());
}

struct OggPacket {
    std::string bytes;
};

// Ogg pages (CRC left zero: the hash does not check it) holding the given packets, the
// packets split over pages as `perPage` says.
std::string oggPages(uint32_t serial, const std::vector<std::string>& packets, const std::vector<size_t>& perPage)
{
    std::string out;
    size_t next = 0;
    uint32_t sequence = 0;
    for (size_t count : perPage) {
        std::string lacing, body;
        for (size_t i = 0; i < count; ++i, ++next) {
            const std::string& p = packets[next];
            for (size_t rest = p.size();; rest -= 255) {
                lacing += static_cast<char>(std::min<size_t>(rest, 255));
                if (rest < 255)
                    break;
            }
            body += p;
        }
        out += std::string("OggS\0", 5) + static_cast<char>(sequence == 0 ? 2 : 0) + std::string(8, '\0') + le32(serial)
             + le32(sequence) + le32(0) + static_cast<char>(lacing.size()) + lacing + body;
        ++sequence;
    }
    return out;
}

// The audio packets count, not the pages that carry them nor the header packets.
TEST_F(AudioPayloadHashTest, OggAudioPacketsCountNotTheirPages)
{
    const std::string head = std::string("OpusHead\1\2", 10) + std::string(9, '\0');
    const std::vector<std::string> audio = {std::string(100, 'a'), std::string(600, 'b'), std::string(50, 'c')};
    const auto stream = [&](const std::string& tags, uint32_t serial, const std::vector<size_t>& perPage) {
        std::vector<std::string> packets = {head, "OpusTags" + tags};
        packets.insert(packets.end(), audio.begin(), audio.end());
        return oggPages(serial, packets, perPage);
    };
    const auto key = audioPayloadHashOfBytes(stream("kurz", 1, {1, 1, 1, 1, 1})).key();
    EXPECT_EQ(audioPayloadHashOfBytes(stream(std::string(3000, 'x'), 7, {1, 1, 3})).key(), key);
    EXPECT_EQ(audioPayloadHashOfBytes(stream("", 9, {2, 2, 1})).key(), key);

    // The same bytes cut into other packets are other audio.
    std::vector<std::string> split = {head, "OpusTags", std::string(100, 'a') + std::string(300, 'b'),
                                      std::string(300, 'b'), std::string(50, 'c')};
    EXPECT_NE(audioPayloadHashOfBytes(oggPages(1, split, {1, 1, 1, 1, 1})).key(), key);
}

// FLAC's STREAMINFO MD5 is the fast first key: equal for the same samples however they are
// encoded, while the frames (and so the full key) differ.
TEST_F(AudioPayloadHashTest, FlacStreamInfoMd5IsTheFirstKey)
{
    const std::string fast = dir.file("fast.flac"), best = dir.file("best.flac");
    run("/usr/bin/flac", {"-s", "-0", "-o", fast, source('a')});
    run("/usr/bin/flac", {"-s", "-8", "-o", best, source('a')});
    const auto md5 = runProcess("/usr/bin/metaflac", {"--show-md5sum", fast});
    const auto first = audioPayloadHashOfFile(fast, PayloadDepth::FirstKey);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_EQ(first.flacMd5 + "\n", md5.out);
    EXPECT_EQ(first.hash, 0u);
    const auto full = audioPayloadHashOfFile(fast), other = audioPayloadHashOfFile(best);
    EXPECT_EQ(full.flacMd5, first.flacMd5);
    EXPECT_EQ(other.flacMd5, first.flacMd5);
    EXPECT_NE(full.key(), other.key());
}

// Unreadable, empty and broken files give a reason, never a hash; a FIFO does not make it wait.
TEST_F(AudioPayloadHashTest, UnreadableAndBrokenFilesGiveAnError)
{
    const std::string ogg = readFile(encode(kEncodings[2], source('a'), dir.file("x.ogg")));
    const std::string flac = readFile(encode(kEncodings[1], source('a'), dir.file("x.flac")));
    std::string flacTooLong = flac;
    flacTooLong[5] = '\x7F'; // STREAMINFO's length far beyond the file
    std::filesystem::create_directories(dir.file("Ordner.mp3"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.mp3").c_str(), 0600), 0);
    const std::pair<const char*, std::string> paths[] = {
        {"missing", dir.file("fehlt.mp3")},
        {"folder", dir.file("Ordner.mp3")},
        {"fifo", dir.file("fifo.mp3")},
        {"empty", dir.write("leer.mp3", "")},
        {"ogg cut short", dir.write("halb.ogg", ogg.substr(0, ogg.size() / 2))},
        {"ogg with junk for a page", dir.write("kaputt.ogg", ogg.substr(0, 4000) + "junkjunk" + ogg.substr(4000))},
        {"flac metadata past the end", dir.write("kaputt.flac", flacTooLong)},
        {"wav without data", dir.write("ohne.wav", "RIFF" + le32(16) + "WAVEfmt " + le32(0))},
        {"mp4 box past the end", dir.write("kaputt.m4a", std::string("\0\0\0\x10" "ftypM4A \0\0\0\0\0\1\0\0mdat", 24))},
        {"only a tag", dir.write("nur.mp3", id3v24(true))},
    };
    for (const auto& [what, path] : paths) {
        const auto h = audioPayloadHashOfFile(path);
        EXPECT_FALSE(h.ok()) << what;
        EXPECT_FALSE(h.error.empty()) << what;
    }
}

// A file of no audio type is hashed whole: exact copies still meet.
TEST_F(AudioPayloadHashTest, OtherFilesAreHashedWhole)
{
    const auto h = audioPayloadHashOfFile(dir.write("notiz.txt", "keine Audiodaten"));
    ASSERT_TRUE(h.ok()) << h.error;
    EXPECT_EQ(h.kind, PayloadKind::WholeFile);
    EXPECT_EQ(h.payloadBytes, 16u);
}

} // namespace
