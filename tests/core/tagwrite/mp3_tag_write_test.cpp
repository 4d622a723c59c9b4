// Writing tags into MP3 files: what an independent reader (mutagen) sees afterwards, that the
// audio bytes never change, and that every failure leaves the original file as it was.
#include "TagWriteFixture.h"

#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/base/Ports.h"
#include "core/tagwrite/Mp3TagReplace.h"
#include "core/tagwrite/TagWriteRun.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rh;
using rhtest::readFile;
using rhtest::readWithMutagen;

namespace {

// Two lowercase hex digits per byte, high nibble first. For example, bytes 0x0A 0xFF give "0aff".
std::string hexOf(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The private frame's data for entries given as raw bytes.
std::string privateData(const std::vector<std::string>& entries)
{
    // Builds a leading byte 1 and then the entry count. Each entry is its length plus one as a
    // 16-bit little-endian number, followed by its bytes and a NUL. For example, {"ab"} gives 01
    // 01 03 00 61 62 00.
    std::string out = {1, static_cast<char>(entries.size())};
    for (const std::string& e : entries) {
        const size_t len = e.size() + 1;
        out.push_back(static_cast<char>(len & 0xFF));
        out.push_back(static_cast<char>(len >> 8));
        out += e;
        out.push_back('\0');
    }
    return out;
}

class Mp3TagWrite : public rhtest::TagWriteTest {
protected:
    TagWriteOutcome write(const std::string& path, const TagWriteRequest& r) { return writeMp3Tag(path, r, m_pool); }
};

} // namespace

TEST_F(Mp3TagWrite, IndependentReaderSeesTheWrittenTextsAndForeignFramesSurvive)
{
    // Version 3 gives an ID3v2.3 tag. The private, comment and MCDI frames belong to other
    // programs, and the write must keep them.
    const std::string path = mp3("a.mp3", 3,
        {"TIT2=alt", "TPE1=alter Interpret", "TPE2=Albuminterpret", "TCOM=Komponistin", "TXXX=REPLAYGAIN_TRACK_GAIN|-3 dB", "TSO2=Sortname",
         "PRIV=other.example|0a0b0c", "COMM=x|eng|alter Kommentar", "MCDI=1"});
    const auto before = readWithMutagen(path);

    TagWriteRequest r;
    r.title = "Grüße – 東京";
    r.artist = "Müller & Söhne";
    r.comment = "Kommentar €";
    r.own[0] = "Straße";     // fits Windows-1252
    r.own[3] = "東京 user";   // does not
    const TagWriteOutcome outcome = write(path, r);
    ASSERT_TRUE(outcome.ok) << outcome.reason;

    const auto seen = readWithMutagen(path);
    // The tag stays ID3v2.3. Text that fits ISO-8859-1 is stored that way (encoding 0), and
    // anything else as UTF-16 (encoding 1).
    EXPECT_EQ(seen.at("version"), "2.3");
    EXPECT_EQ(seen.at("TIT2"), "Grüße – 東京");
    EXPECT_EQ(seen.at("enc:TIT2"), "1"); // UTF-16
    EXPECT_EQ(seen.at("TPE1"), "Müller & Söhne");
    EXPECT_EQ(seen.at("enc:TPE1"), "0"); // ISO-8859-1
    EXPECT_EQ(seen.at("COMM:Rillenhof:ger"), "Kommentar €");
    EXPECT_EQ(seen.at("COMM:x:eng"), "alter Kommentar"); // another program's comment stays
    // Eight slots: slot 0 as Windows-1252 bytes, since it fits, and slot 3 as UTF-8 behind a
    // byte-order mark, since it does not.
    const std::string own = privateData({"Stra\xDF" "e", "", "", "\xEF\xBB\xBF東京 user", "", "", "", ""});
    EXPECT_EQ(seen.at("PRIV:Rillenhof"), hexOf(own));
    // The own fields go into a single private frame, never a second one.
    EXPECT_EQ(seen.count("PRIV:Rillenhof#2"), 0u);
    // Frames this write did not ask about stay, also those of other programs.
    for (const char* key : {"TPE2", "TCOM", "TXXX:REPLAYGAIN_TRACK_GAIN", "TSO2", "MCDI"})
        EXPECT_EQ(seen.at(key), before.at(key)) << key;
    EXPECT_EQ(seen.at("PRIV:other.example"), "0a0b0c") << "foreign private frame lost";
    EXPECT_EQ(seen.at("audio_md5"), before.at("audio_md5"));
    EXPECT_EQ(outcome.fileSize, static_cast<int64_t>(readFile(path).size()));

    // Our own reader gives the same values back (the scan after a write).
    const auto again = m_pool.call({ReaderOp::Mp3Record, path});
    ASSERT_TRUE(again && again->ok);
    EXPECT_EQ(again->fields.titel, "Grüße – 東京");
    EXPECT_EQ(again->fields.kommentar, "Kommentar €");
    EXPECT_EQ(again->fields.suchbegriff, "Straße");
    EXPECT_EQ(again->fields.user1, "東京 user");
}

TEST_F(Mp3TagWrite, AudioBytesStayWhetherTheTagGrowsShrinksOrIsNew)
{
    struct Case {
        const char* name;
        std::vector<std::string> frames; // what mutagen puts in first
        bool addPicture;
        bool removePictures;
    };
    // The cases cover no ID3v2 tag at all, a tag grown by a 200 KiB picture, a tag shrunk by
    // dropping a 300000-byte picture, and a title of the same length.
    const Case cases[] = {
        {"no-tag.mp3", {}, false, false},
        {"grows.mp3", {"TIT2=kurz"}, true, false},
        {"shrinks.mp3", {"TIT2=lang", "BIGAPIC=300000"}, false, true},
        {"same-size.mp3", {"TIT2=abcd"}, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = mp3(c.name, 3, c.frames);
        const auto before = readWithMutagen(path);
        TagWriteRequest r;
        r.title = "dcba";
        if (c.addPicture)
            r.picture = PictureData {"image/jpeg", "Cover", "\xFF\xD8\xFF" + std::string(200 * 1024, 'j')};
        r.removePictures = c.removePictures;
        const auto outcome = write(path, r);
        ASSERT_TRUE(outcome.ok) << c.name << ": " << outcome.reason;
        const auto seen = readWithMutagen(path);
        EXPECT_EQ(seen.at("audio_md5"), before.at("audio_md5")) << c.name;
        // Besides the audio MD5, the MPEG stream parameters mutagen reports must not change.
        EXPECT_EQ(seen.at("mpeg"), before.at("mpeg")) << c.name;
        EXPECT_EQ(seen.at("TIT2"), "dcba") << c.name;
        EXPECT_EQ(seen.count("APIC:Cover"), c.addPicture ? 1u : 0u) << c.name;
        if (c.addPicture) {
            // The expected APIC size is 3 header bytes plus 200 * 1024 filler bytes, which is
            // 204803.
            EXPECT_EQ(seen.at("APIC:Cover"), "image/jpeg|0|Cover|" + std::to_string(3 + 200 * 1024));
        }
    }
}

TEST_F(Mp3TagWrite, Id3v1TakesTheNewValuesUnlessStrippedWhichAlsoDropsFramesOutsideTheKeepList)
{
    for (const bool strip : {false, true}) {
        // The frames outside the title (band and composer) show whether a strip drops them.
        const std::string path = mp3(strip ? "strip.mp3" : "keep.mp3", 3, {"TIT2=alt", "TPE2=Band", "TCOM=Komponist"});
        rhtest::tagWithMutagen(path, 1, {"V1=Titel v1|Interpret v1|17"});
        const auto before = readWithMutagen(path);
        ASSERT_NE(before.at("id3v1"), "none");
        TagWriteRequest r;
        r.title = "neu";
        r.strip = strip;
        ASSERT_TRUE(write(path, r).ok);
        const auto seen = readWithMutagen(path);
        EXPECT_EQ(seen.at("TIT2"), "neu");
        EXPECT_EQ(seen.at("audio_md5"), before.at("audio_md5"));
        if (strip) {
            EXPECT_EQ(seen.at("id3v1"), "none");
        } else {
            // Players that read only ID3v1 see the new title; the rest of it stays.
            std::string expected = before.at("id3v1");
            // The ID3v1 block is shown as hex, so offset 6 skips the three "TAG" bytes. The next
            // 60 digits are the 30-byte title field, which becomes "neu" padded with 27 NULs.
            expected.replace(6, 60, hexOf("neu" + std::string(27, '\0')));
            EXPECT_EQ(seen.at("id3v1"), expected);
        }
        // Only a strip removes the band and composer frames. A plain write keeps them.
        EXPECT_EQ(seen.count("TPE2"), strip ? 0u : 1u);
        EXPECT_EQ(seen.count("TCOM"), strip ? 0u : 1u);
    }
}

TEST_F(Mp3TagWrite, Id3v24StaysId3v24WithTheNewTexts)
{
    const std::string path = mp3("v24.mp3", 4, {"TIT2=alt", "TPE2=Albuminterpret", "TDRC=1999", "PRIV=x.org|01"});
    const auto before = readWithMutagen(path);
    // Version 4 in the helper call must produce an ID3v2.4 tag, and the write must keep that
    // version.
    ASSERT_EQ(before.at("version"), "2.4");
    TagWriteRequest r;
    r.title = "Grüße – 東京";
    r.year = 2021;
    r.own[0] = "Schlüssel";
    ASSERT_TRUE(write(path, r).ok);
    const auto seen = readWithMutagen(path);
    EXPECT_EQ(seen.at("version"), "2.4");
    EXPECT_EQ(seen.at("TIT2"), "Grüße – 東京");
    // In ID3v2.4 the year goes into TDRC.
    EXPECT_EQ(seen.at("TDRC"), "2021");
    EXPECT_EQ(seen.at("TPE2"), "Albuminterpret");
    EXPECT_EQ(seen.at("PRIV:x.org"), "01");
    // The own field fits Windows-1252, so it is stored without a byte-order mark.
    const std::string own = privateData({"Schl\xFC" "ssel", "", "", "", "", "", "", ""});
    EXPECT_EQ(seen.at("PRIV:Rillenhof"), hexOf(own));
    EXPECT_EQ(seen.at("audio_md5"), before.at("audio_md5"));
}

// User text frames come through unaltered, also one without description (which TagLib would
// read with its text as description).
TEST_F(Mp3TagWrite, UserTextFramesComeThroughInId3v24)
{
    for (const char* frame : {"TXXX=ohne Beschreibung", "TXXX=REPLAYGAIN_TRACK_GAIN|-3 dB"}) {
        SCOPED_TRACE(frame);
        rhtest::TempDir dir;
        const std::string path = dir.write("v24.mp3", *s_audio);
        rhtest::tagWithMutagen(path, 4, {"TIT2=alt", frame});
        auto before = readWithMutagen(path);
        TagWriteRequest r;
        r.title = "neu";
        const auto outcome = write(path, r);
        ASSERT_TRUE(outcome.ok) << outcome.reason;
        // Only the MP3 remains in the directory, so no temporary file was left behind.
        EXPECT_EQ(rhtest::folderEntries(dir.str()), std::vector<std::string> {"v24.mp3"});
        auto seen = readWithMutagen(path);
        EXPECT_EQ(seen.at("TIT2"), "neu");
        // After removing the title, every other key mutagen reports must match, including the user
        // text frame with or without a description.
        seen.erase("TIT2");
        before.erase("TIT2");
        EXPECT_EQ(seen, before);
    }
}

TEST_F(Mp3TagWrite, TrackAndYearAreWholeNumbersAndNothingRemovesThem)
{
    struct Case {
        int number;
        const char* written; // nullptr: no frame
    };
    // 300 and 7 are written as given: the fixture's "5" has no total, so none is added. 0 and -1
    // leave no TRCK frame.
    for (const Case c : {Case {300, "300"}, Case {7, "7"}, Case {0, nullptr}, Case {-1, nullptr}}) {
        const std::string path = mp3("t" + std::to_string(c.number) + ".mp3", 3, {"TRCK=5", "TYER=1990"});
        TagWriteRequest r;
        r.track = c.number;
        // -1 gives year -1 and no year frame. The others give years 1300, 1007 and 1000, and each
        // must leave exactly one TYER or TDRC frame.
        r.year = c.number < 0 ? -1 : 1000 + c.number;
        ASSERT_TRUE(write(path, r).ok);
        const auto seen = readWithMutagen(path);
        EXPECT_EQ(seen.count("TRCK"), c.written ? 1u : 0u) << c.number;
        if (c.written) {
            EXPECT_EQ(seen.at("TRCK"), c.written);
        }
        EXPECT_EQ(seen.count("TYER") + seen.count("TDRC"), c.number < 0 ? 0u : 1u) << c.number;
    }
}

TEST_F(Mp3TagWrite, SymbolicLinkStaysALinkAndItsTargetIsWritten)
{
    const std::string target = mp3("ziel.mp3", 3, {"TIT2=alt"});
    const std::string link = m_dir.file("link.mp3");
    // The link target is relative, so it resolves inside the link's own directory.
    ASSERT_EQ(::symlink("ziel.mp3", link.c_str()), 0);
    ::chmod(target.c_str(), 0640);
    TagWriteRequest r;
    r.title = "über den Link";
    ASSERT_TRUE(write(link, r).ok);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readWithMutagen(target).at("TIT2"), "über den Link");
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Mp3TagWrite, RefusedFilesAreListedAndStayByteIdentical)
{
    const std::string good = mp3("gut.mp3", 3, {"TIT2=alt"});
    const std::string readOnly = mp3("nurlesen.mp3", 3, {"TIT2=alt"});
    ::chmod(readOnly.c_str(), 0444);
    const std::string wav = rhtest::makeWav(m_dir, "wave.wav", 0.5);
    const std::string wavNamedMp3 = m_dir.file("wave.mp3");
    ::rename(wav.c_str(), wavNamedMp3.c_str());
    const std::string empty = m_dir.write("leer.mp3", "");
    const std::string other = m_dir.write("text.txt", "kein MP3");
    // The paths are a writable MP3, a read-only one, a WAV named .mp3, an empty file, a missing
    // file, and a text file.
    const std::vector<std::string> paths = {good, readOnly, wavNamedMp3, empty, m_dir.file("fehlt.mp3"), other};
    std::vector<std::string> contents;
    std::vector<CListData> records;
    for (const std::string& p : paths) {
        contents.push_back(readFile(p));
        records.emplace_back(p);
        // 12345 marks a record as untouched. Only a written file's record should get its real
        // size.
        records.back().m_nDateigroesse = 12345;
    }
    std::vector<CListData*> rows;
    for (CListData& r : records)
        rows.push_back(&r);

    NullProgress progress;
    const TagWriteSummary summary = writeTagsOfRows(rows, CProjektData(), [](const CListData&) {
        TagWriteRequest r;
        r.title = "neu";
        return r;
    }, m_pool, progress);

    EXPECT_EQ(summary.written, 1);
    // Four files fail, listed in path order after the good one. The text file counts as passed
    // over, not as failed.
    EXPECT_EQ(summary.passedOver, 1); // the text file: no MP3, passed over silently
    ASSERT_EQ(summary.failed.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(summary.failed[i].path, paths[i + 1]) << summary.failed[i].reason;
    for (size_t i = 1; i < paths.size(); ++i) {
        EXPECT_EQ(readFile(paths[i]), contents[i]) << paths[i];
        EXPECT_EQ(records[i].m_nDateigroesse, 12345) << paths[i];
    }
    EXPECT_EQ(readWithMutagen(good).at("TIT2"), "neu");
    EXPECT_EQ(records[0].m_nDateigroesse, static_cast<int32_t>(readFile(good).size()));
    // One less than the number of paths, because the missing file was never created.
    EXPECT_EQ(rhtest::folderEntries(m_dir.str()).size(), paths.size() - 1); // no temporary file
}

TEST_F(Mp3TagWrite, KilledWorkerLeavesTheOriginalAndNoTemporaryFile)
{
    // The worker dies while rendering the tag (op 8), or while checking the new file (op 9).
    for (const char* op : {"8", "9"}) {
        rhtest::TempDir dir;
        const std::string path = dir.write("a.mp3", *s_audio);
        rhtest::tagWithMutagen(path, 3, {"TIT2=alt"});
        const std::string original = readFile(path);
        ::setenv("RILLENHOF_REAL_READER", siblingProgram("rillenhof-reader").c_str(), 1);
        ::setenv("FAKE_READER_DIE_ON_OP", op, 1);
        ReaderPool::Options options;
        options.workers = 1;
        options.workerProgram = RILLENHOF_SOURCE_DIR "/tests/support/misbehaving_reader.py";
        ReaderPool dying(options);
        TagWriteRequest r;
        r.title = "neu";
        const auto outcome = writeMp3Tag(path, r, dying);
        ::unsetenv("FAKE_READER_DIE_ON_OP");
        EXPECT_FALSE(outcome.ok) << op;
        EXPECT_FALSE(outcome.reason.empty());
        // Whichever op the worker dies on, the original bytes stay and no temporary file is left.
        EXPECT_EQ(readFile(path), original) << op;
        EXPECT_EQ(rhtest::folderEntries(dir.str()), std::vector<std::string> {"a.mp3"}) << op;
    }
}

TEST_F(Mp3TagWrite, FullDiskLeavesTheOriginalAndNoTemporaryFile)
{
    const std::string path = mp3("voll.mp3", 3, {"TIT2=alt"});
    const std::string original = readFile(path);
    m_pool.call({ReaderOp::Ping, ""}); // the worker runs before the limit, which it would inherit
    // A file size limit makes every write past it fail, as a full disk does.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Half the original size, so writing the new copy of the file fails partway through.
    small.rlim_cur = original.size() / 2;
    ::setrlimit(RLIMIT_FSIZE, &small);
    TagWriteRequest r;
    r.title = "neu";
    const auto outcome = write(path, r);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(rhtest::folderEntries(m_dir.str()), std::vector<std::string> {"voll.mp3"});
}

namespace {

// Stops (confirmed) once the given row has been done.
class StopAfter final : public ProgressPort {
public:
    explicit StopAfter(int row) : m_row(row) {}
    void start(int, int) override {}
    void position(int done) override { m_done = done; }
    void end() override {}
    // Row 0 never asks for a stop. Otherwise a stop is requested once the reported position
    // reaches the row.
    bool cancelRequested() override { return m_row > 0 && m_done >= m_row; }
    void clearCancel() override {}

private:
    int m_row;
    int m_done = 0;
};

} // namespace

// Many rows are written side by side; each file must get its own row's title, each missing
// file must be listed under its own path, and after a stop every file written ahead of the
// stopped row has its record brought up to date while the rest stay untouched.
TEST_F(Mp3TagWrite, ManyRowsSideBySideKeepEachRowsOwnResult)
{
    // 0 runs all rows to the end. 12 stops after row 12 has been reached.
    for (const int stopRow : {0, 12}) {
        SCOPED_TRACE(stopRow);
        rhtest::TempDir dir;
        std::vector<std::string> paths;
        std::vector<CListData> records;
        for (int i = 0; i < 30; ++i) {
            paths.push_back(dir.write("lied" + std::to_string(i) + ".mp3", *s_audio));
            records.emplace_back(paths.back());
            records.back().m_nDateigroesse = 12345;
        }
        // Four of the thirty files are deleted before the run, so each of them must fail under its
        // own path.
        for (const int missing : {3, 10, 17, 24})
            std::filesystem::remove(paths[missing]);
        std::vector<CListData*> rows;
        for (CListData& r : records)
            rows.push_back(&r);

        StopAfter progress(stopRow);
        const TagWriteSummary summary = writeTagsOfRows(rows, CProjektData(), [](const CListData& record) {
            TagWriteRequest r;
            r.title = "Titel von " + std::filesystem::path(std::string(record.dateiname())).filename().string();
            return r;
        }, m_pool, progress);

        EXPECT_EQ(summary.cancelled, stopRow > 0);
        int written = 0;
        std::vector<std::string> failed;
        for (int i = 0; i < 30; ++i) {
            const std::string name = "lied" + std::to_string(i) + ".mp3";
            if (!std::filesystem::exists(paths[i])) {
                // With a stop, only the missing files before the stop row are certain to be
                // listed.
                if (stopRow == 0 || i < stopRow)
                    failed.push_back(paths[i]);
                continue;
            }
            const std::string content = readFile(paths[i]);
            // Content equal to the untagged audio means the row was never written, which may
            // happen only after a stop.
            if (content == *s_audio) { // not written: only rows after a stop
                EXPECT_GT(i, stopRow - 1) << name;
                EXPECT_NE(stopRow, 0) << name;
                EXPECT_EQ(records[i].m_nDateigroesse, 12345) << name;
                continue;
            }
            ++written;
            EXPECT_EQ(readWithMutagen(paths[i]).at("TIT2"), "Titel von " + name);
            EXPECT_EQ(records[i].m_nDateigroesse, static_cast<int32_t>(content.size())) << name;
        }
        EXPECT_EQ(summary.written, written);
        if (stopRow == 0) {
            // 30 rows minus the 4 missing files.
            EXPECT_EQ(written, 26);
        } else {
            // Rows 0 to 11 minus the missing rows 3 and 10 leave 10 files that must be written
            // before the stop.
            EXPECT_GE(written, 10);               // every row up to the stop
            EXPECT_LE(written, 10 + 2 * 4);       // and no more than the rows in hand
        }
        std::vector<std::string> listed;
        for (const FailedFile& f : summary.failed)
            listed.push_back(f.path);
        if (stopRow == 0)
            EXPECT_EQ(listed, failed);
        else { // the missing files up to the stop, and maybe one in hand after it
            ASSERT_GE(listed.size(), failed.size());
            // The listed failures must begin with the expected ones in row order. Any extra
            // entries may follow only after them.
            EXPECT_TRUE(std::equal(failed.begin(), failed.end(), listed.begin())) << listed.size();
        }
    }
}

// A write changes what the user changed and nothing else: a ticked field that holds the file's
// value leaves its frame alone, a track keeps its total, another program's comment stays, the
// comment the file shows keeps its language and description, no empty private frame is added,
// lyrics get a real language, and a new picture replaces only the first picture of its type (a
// front cover when the file's only picture is one).
TEST_F(Mp3TagWrite, WriteChangesOnlyWhatTheUserChanged)
{
    // 8 signature bytes plus 62 filler bytes make the 70-byte size expected in the APIC cases.
    const PictureData png {"image/png", "Cover", "\x89PNG\r\n\x1A\n" + std::string(62, 'p')};
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        std::function<void(TagWriteRequest&)> ask;
        std::vector<std::pair<std::string, const char*>> expected; // nullptr: no such frame
        bool byteIdentical = false;
    };
    // In the "comment" case, the existing description-less German comment is replaced in place
    // rather than joined by the program's own comment. In the "picture-several" case, the new
    // picture takes the place of the first type-0 picture and the other pictures keep their types.
    const Case cases[] = {
        {"track-same", {"TIT2=alt", "TRCK=1/12"}, [](TagWriteRequest& r) { r.title = "alt"; r.track = 1; },
         {{"TRCK", "1/12"}}, true},
        {"track-new", {"TRCK=1/12"}, [](TagWriteRequest& r) { r.track = 3; }, {{"TRCK", "3/12"}}},
        {"comment", {"COMM=|deu|alt", "COMM=iTunNORM|eng|0000 1111"}, [](TagWriteRequest& r) { r.comment = "neu"; },
         {{"COMM::deu", "neu"}, {"COMM:iTunNORM:eng", "0000 1111"}, {"COMM:Rillenhof:ger", nullptr}}},
        {"comment-foreign-only", {"COMM=iTunNORM|eng|0000"}, [](TagWriteRequest& r) { r.comment = "neu"; },
         {{"COMM:Rillenhof:ger", "neu"}, {"COMM:iTunNORM:eng", "0000"}}},
        {"own-fields-empty", {"TIT2=alt"}, [](TagWriteRequest& r) { r.own.fill(std::string()); },
         {{"PRIV:Rillenhof", nullptr}}, true},
        {"lyrics-new", {"TIT2=alt"}, [](TagWriteRequest& r) { r.lyrics = "la la"; },
         {{"USLT", "la la"}, {"lang:USLT", "deu"}}},
        {"lyrics-keep-language", {"USLT=eng|alt"}, [](TagWriteRequest& r) { r.lyrics = "neu"; },
         {{"USLT", "neu"}, {"lang:USLT", "eng"}}},
        {"picture-front-cover", {"APICTYPES=3"}, [&](TagWriteRequest& r) { r.picture = png; },
         {{"APIC:Cover", "image/png|3|Cover|70"}, {"APIC:Bild 0", nullptr}}},
        {"picture-several", {"APICTYPES=3,0,4,0"}, [&](TagWriteRequest& r) { r.picture = png; },
         {{"APIC:Cover", "image/png|0|Cover|70"}, {"APIC:Bild 0", "image/png|3|Bild 0|70"}, {"APIC:Bild 1", nullptr},
          {"APIC:Bild 2", "image/png|4|Bild 2|70"}, {"APIC:Bild 3", "image/png|0|Bild 3|70"}}},
        {"pictures-removed", {"APICTYPES=3,4"}, [](TagWriteRequest& r) { r.removePictures = true; },
         {{"APIC:Bild 0", nullptr}, {"APIC:Bild 1", nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mp3(std::string(c.name) + ".mp3", 3, c.frames);
        const std::string original = readFile(path);
        TagWriteRequest r;
        c.ask(r);
        const auto outcome = write(path, r);
        ASSERT_TRUE(outcome.ok) << outcome.reason;
        if (c.byteIdentical) {
            EXPECT_EQ(readFile(path), original);
        }
        const auto seen = readWithMutagen(path);
        for (const auto& [key, value] : c.expected) {
            if (value) {
                // A missing frame compares as "<keiner>", so the failure message names it instead
                // of at() throwing.
                EXPECT_EQ(seen.count(key) ? seen.at(key) : "<keiner>", value) << key;
            } else {
                EXPECT_EQ(seen.count(key), 0u) << key;
            }
        }
    }
}

// A file with only an ID3v1 tag shows that tag's values; writing them back unchanged adds no
// ID3v2 tag and leaves the file as it was.
TEST_F(Mp3TagWrite, Id3v1ValuesWrittenBackUnchangedLeaveTheFileAlone)
{
    // The file starts with no ID3v2 tag. Its only tag comes from the ID3v1 values on the next
    // line.
    const std::string path = mp3("nur-v1.mp3");
    rhtest::tagWithMutagen(path, 1, {"V1=Titel v1|Interpret v1|17"});
    const std::string original = readFile(path);
    // The request repeats the values the ID3v1 tag shows, with an empty album and comment, so the
    // write has nothing to change.
    TagWriteRequest r;
    r.title = "Titel v1";
    r.artist = "Interpret v1";
    r.album = "";
    r.comment = "";
    r.genre = "Rock";
    r.year = 1999;
    r.track = 7;
    ASSERT_TRUE(write(path, r).ok);
    EXPECT_EQ(readFile(path), original);
}
