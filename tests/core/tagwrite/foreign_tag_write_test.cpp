// Tag writes into tags as other taggers write them (ID3v2.2, UTF-8 texts in ID3v2.3, UTF-16
// without byte order mark, whole-tag unsynchronisation, frame flags, compressed frames, a v2.1
// header): every frame the write does not change comes back byte for byte, or the write is
// refused and the file stays as it was. Checked frame by frame with mutagen and with a walk of
// the raw bytes that does not use this program's code.
#include "TagWriteFixture.h"

#include "core/tagwrite/Mp3TagReplace.h"

#include <set>

using namespace rh;
using rhtest::readFile;

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(const std::string& text)
{
    Lines lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        lines.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// framesof.py: mutagen's reading of every frame, or (raw) identifier, flags and stored bytes.
Lines framesOf(const std::string& path, bool raw)
{
    std::vector<std::string> args = {RILLENHOF_SOURCE_DIR "/tests/support/framesof.py"};
    if (raw)
        args.push_back("--raw");
    args.push_back(path);
    const auto r = rhtest::runProcess("/usr/bin/python3", args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return linesOf(r.out);
}

std::string idOf(const std::string& line)
{
    return line.substr(0, line.find('\t'));
}

// Every line of `before` whose frame is not in `changed` is in `after` (as often as before).
void expectKept(const Lines& before, Lines after, const std::set<std::string>& changed, const char* how)
{
    for (const std::string& line : before) {
        if (changed.count(idOf(line)))
            continue;
        const auto found = std::find(after.begin(), after.end(), line);
        EXPECT_NE(found, after.end()) << how << " lost or changed: " << line.substr(0, 200);
        if (found != after.end())
            after.erase(found);
    }
}

void putRawTag(const std::string& path, const std::string& which)
{
    const auto r = rhtest::runProcess("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/rawtag.py", path, which});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

class ForeignTagWrite : public rhtest::TagWriteTest {};

} // namespace

TEST_F(ForeignTagWrite, UntouchedFramesComeBackByteForByteOrTheWriteIsRefused)
{
    struct Case {
        const char* tag;            // rawtag.py case
        const char* refusal;        // nullptr: written; else a part of the reason
        const char* version;        // mutagen's version after the write
        std::set<std::string> changed; // frames allowed to differ (besides TIT2)
        bool rawComparable;         // the stored bytes stay (not for a converted ID3v2.2 tag)
    };
    const Case cases[] = {
        {"v22", nullptr, "2.3", {"APIC"}, false},
        {"v22-lossy", "CRM, WFD", nullptr, {}, false},
        {"utf8-in-v23", nullptr, "2.3", {}, true},
        {"utf16-no-bom", nullptr, "2.3", {}, true},
        {"unsynch", nullptr, "2.3", {}, true},
        {"odd-frames", nullptr, "2.3", {}, true},
        {"v24-flags", nullptr, "2.4", {}, true},
        {"compressed", nullptr, "2.3", {}, true},
        {"v21", "unbekannte Version", nullptr, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string path = mp3(std::string(c.tag) + ".mp3");
        putRawTag(path, c.tag);
        const std::string original = readFile(path);
        TagWriteRequest r;
        r.title = "neu";
        if (c.refusal) {
            const TagWriteOutcome outcome = writeMp3Tag(path, r, m_pool);
            EXPECT_FALSE(outcome.ok);
            EXPECT_NE(outcome.reason.find(c.refusal), std::string::npos) << outcome.reason;
            EXPECT_EQ(readFile(path), original);
            continue;
        }
        const Lines mutagenBefore = framesOf(path, false);
        const Lines rawBefore = framesOf(path, true);
        const auto audioBefore = rhtest::readWithMutagen(path).at("audio_md5");
        const TagWriteOutcome outcome = writeMp3Tag(path, r, m_pool);
        ASSERT_TRUE(outcome.ok) << outcome.reason;
        const auto seen = rhtest::readWithMutagen(path);
        EXPECT_EQ(seen.at("version"), c.version);
        EXPECT_EQ(seen.at("TIT2"), "neu");
        EXPECT_EQ(seen.at("audio_md5"), audioBefore);
        std::set<std::string> changed = c.changed;
        changed.insert("TIT2");
        expectKept(mutagenBefore, framesOf(path, false), changed, "mutagen:");
        if (c.rawComparable)
            expectKept(rawBefore, framesOf(path, true), changed, "raw:");
    }
}

// The picture of a converted ID3v2.2 tag keeps its bytes, type and description; its format
// "JPG" becomes the MIME type.
TEST_F(ForeignTagWrite, Id3v22PictureBecomesAnId3v23PictureWithItsBytes)
{
    const std::string path = mp3("v22.mp3");
    putRawTag(path, "v22");
    const Lines before = framesOf(path, false);
    TagWriteRequest r;
    r.title = "neu";
    ASSERT_TRUE(writeMp3Tag(path, r, m_pool).ok);
    const Lines after = framesOf(path, false);
    const auto picture = [](const Lines& lines) {
        for (const std::string& l : lines)
            if (idOf(l) == "APIC")
                return l;
        return std::string();
    };
    std::string expected = picture(before);
    ASSERT_NE(expected.find("mime='JPG'"), std::string::npos);
    expected.replace(expected.find("mime='JPG'"), 10, "mime='image/jpeg'");
    EXPECT_EQ(picture(after), expected);
}

// id3lib crashes on a compressed frame: such a file is read through TagLib. Texts the libraries
// misread (UTF-16 without byte order mark, UTF-8 in ID3v2.3, frames after one of size 0) are
// taken from the reader's own reading of the frame, so that a write of unchanged rows never
// puts the misreading back into the file.
TEST_F(ForeignTagWrite, ReaderTakesCompressedFramesAndUnmarkedUtf16)
{
    struct Case {
        const char* tag;
        const char* artist;
        const char* album;
    };
    const Case cases[] = {
        {"compressed", "Komprimiert äöü", ""},
        {"utf16-no-bom", "Roger Subirana", "XII"},
        {"utf8-in-v23", "Müller 東京", "Straße"}, // id3lib reads no UTF-8 before ID3v2.4
        {"v24-zero-size", "Nach leerem Frame", "Album"}, // TagLib stops at a frame of size 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string path = mp3(std::string(c.tag) + ".mp3");
        putRawTag(path, c.tag);
        const auto read = m_pool.call({ReaderOp::Mp3Record, path});
        ASSERT_TRUE(read && read->ok);
        EXPECT_EQ(read->fields.titel, "alt");
        EXPECT_EQ(read->fields.interpret, c.artist);
        EXPECT_EQ(read->fields.album, c.album);
        EXPECT_GT(read->fields.bitRate, 0);
    }
}

// Tags as other programs write them, read as mutagen reads them: UTF-16 without byte order mark
// big-endian (as the standard says), a genre text of ID3v2.4 as stored, a year in TDRC inside an
// ID3v2.3 tag, a title frame that claims more bytes than the tag holds (what is there counts).
// With the correction through TagLib on, the ID3v1 tag never replaces what the ID3v2 tag holds
// behind a frame of size 0.
TEST_F(ForeignTagWrite, ReaderTakesTextsAsTheFrameBytesSay)
{
    struct Case {
        const char* tag;
        const char* title;
        const char* artist;
        const char* genre;
        int year;
    };
    const Case cases[] = {
        {"utf16-be-no-bom", "Between Worlds", "Östlich 東京", "", -1},
        {"v24-zero-size-v1", "alt", "Künstler", "", 1999},
        {"v24-genre", "alt", "", "(13)Pop", -1},
        {"tdrc-in-v23", "alt", "", "", 2004},
        {"cut-title", "alt", "", "", -1},
    };
    for (const Case& c : cases) {
        for (const bool correction : {false, true}) {
            SCOPED_TRACE(std::string(c.tag) + (correction ? " mit Korrektur" : ""));
            const std::string path = mp3(std::string(c.tag) + ".mp3");
            putRawTag(path, c.tag);
            const auto read = m_pool.call({ReaderOp::Mp3Record, path, 0, correction});
            ASSERT_TRUE(read && read->ok);
            EXPECT_EQ(read->fields.titel, c.title);
            EXPECT_EQ(read->fields.interpret, c.artist);
            EXPECT_EQ(read->fields.genre, c.genre);
            EXPECT_EQ(read->fields.jahr, c.year);
        }
    }
}

// A LAME Info frame coded at 64 kbit/s in front of a 128 kbit/s stream: the stream's rate.
// Which files hold MPEG audio is one rule for the reader and the tag writer: a file the reader
// lists is never refused by the writer as one without audio, and the other way round.
TEST_F(ForeignTagWrite, ReaderAndWriterAgreeOnMpegAudio)
{
    struct Case {
        const char* tag;
        bool mpeg;
        int bitRate;
    };
    const Case cases[] = {{"info-at-64", true, 128}, {"lone-frame", false, 0}, {"v24-genre", true, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string path = mp3(std::string(c.tag) + ".mp3");
        putRawTag(path, c.tag);
        const auto read = m_pool.call({ReaderOp::Mp3Record, path});
        const auto layout = m_pool.call({ReaderOp::Mp3Layout, path});
        ASSERT_TRUE(read && layout);
        EXPECT_EQ(read->ok, c.mpeg);
        EXPECT_EQ(layout->rendering.layout.isMpeg, c.mpeg);
        if (c.mpeg)
            EXPECT_EQ(read->fields.bitRate, c.bitRate);
    }
}
