// rillenhof-cli write-tags, write-lyrics and reduce-picture: files an independent reader checks,
// the failures listed on stderr with exit 3, the project saved with the new file sizes.
#include "CliProjectFile.h"
#include "core/audio/ReaderPool.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectReader.h"
#include "support/AudioFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using rhtest::readFile;
using rhtest::runCli;

namespace {

// The heading that starts the failure list on stderr when some files could not be written.
constexpr const char* kFailureTitle = "Die folgenden Dateien konnten nicht geschrieben werden.";

std::string mutagenSays(const std::string& path, const std::string& key)
{
    // readtags.py prints one line per frame in the form "KEY<TAB>value"; the value of the first
    // line starting with key is returned.
    const auto r = rhtest::runProcess("/usr/bin/python3", {RILLENHOF_SOURCE_DIR "/tests/support/readtags.py", path});
    const std::string head = key + "\t";
    // The key is searched first after a newline and then at the very start of the output. For
    // example, for "TIT2" in "TIT2\talt\nTRCK\t3\n", the first search fails, rfind(head, 0) == 0
    // holds, and at = 0.
    const size_t at = r.out.find("\n" + head) != std::string::npos ? r.out.find("\n" + head) + 1
                    : r.out.rfind(head, 0) == 0 ? 0 : std::string::npos;
    // "<keiner>" is what the tests expect for a frame that is absent.
    if (at == std::string::npos)
        return "<keiner>";
    const size_t end = r.out.find('\n', at);
    // For the last line without a trailing newline, end is npos and substr takes the rest.
    return r.out.substr(at + head.size(), end - at - head.size());
}

std::vector<std::unique_ptr<CListData>> recordsOf(const std::string& project)
{
    rh::NullProgress progress;
    // The project is read with default options and no progress display; on a failed read the
    // message is reported and the (probably empty) records are still returned.
    auto read = rh::readProjectFile(project, {}, progress);
    EXPECT_TRUE(read.ok()) << read.message;
    return std::move(read.records);
}

class TagWriteCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_good = rhtest::makeMp3(m_dir, "gut.mp3", {"-b", "96"}, 0.5);
        rhtest::tagWithMutagen(m_good, 3, {"TIT2=alt", "TCOM=Komponistin"});
        // A byte copy of the tagged MP3 made read-only, so writing to it must fail while the data
        // itself is valid.
        m_readOnly = m_dir.write("nurlesen.mp3", readFile(m_good));
        ::chmod(m_readOnly.c_str(), 0444);
        m_wav = rhtest::makeWav(m_dir, "wave.wav", 0.3);
        ::rename(m_wav.c_str(), m_dir.file("wave.mp3").c_str());
        m_wav = m_dir.file("wave.mp3");
        std::vector<CListData> records;
        // The order good, read-only, wav is the order of the records that the tests index into,
        // and that --zeilen 1 refers to.
        for (const std::string& path : {m_good, m_readOnly, m_wav}) {
            CListData& r = records.emplace_back(path);
            r.setTitel("Grüße – 東京");
            r.setSuchbegriff("Straße");
            r.m_nTrack = 300;
            // A size of 1 matches none of the files, so a row whose size has changed shows that
            // its file was written and the project was saved.
            r.m_nDateigroesse = 1;
        }
        rhtest::writeProjectFile(project(), records);
        // Byte snapshots in the same order, used to prove that failed or refused writes leave the
        // files untouched.
        m_before = {readFile(m_good), readFile(m_readOnly), readFile(m_wav)};
    }

    std::string project() const { return m_dir.file("p.rhof"); }

    rhtest::TempDir m_dir;
    std::string m_good, m_readOnly, m_wav;
    std::vector<std::string> m_before;
};

} // namespace

TEST_F(TagWriteCli, WritesTheChosenFieldsListsTheFailuresAndSavesTheNewSizes)
{
    // Only the good file can be written, so the command ends with exit 3, reports one modified
    // row, and lists the other two files on stderr.
    const auto r = runCli({"write-tags", project(), "--felder", "titel,track,suchbegriff"});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.out.find("Anzahl der modifizierten Zeilen = 1"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(kFailureTitle), std::string::npos) << r.err;
    // Each failed path is followed by a tab, which separates it from the reason in the failure
    // list.
    EXPECT_NE(r.err.find(m_readOnly + "\t"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(m_wav + "\t"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(m_readOnly), m_before[1]);
    EXPECT_EQ(readFile(m_wav), m_before[2]);

    EXPECT_EQ(mutagenSays(m_good, "TIT2"), "Grüße – 東京");
    EXPECT_EQ(mutagenSays(m_good, "TRCK"), "300");
    // TCOM was not among the chosen fields, so the frame written in SetUp must survive.
    EXPECT_EQ(mutagenSays(m_good, "TCOM"), "Komponistin");
    const auto records = recordsOf(project());
    ASSERT_EQ(records.size(), 3u);
    // The saved project carries the written file's new size, while the failed read-only row keeps
    // the size 1 set in SetUp.
    EXPECT_EQ(records[0]->m_nDateigroesse, static_cast<int32_t>(readFile(m_good).size()));
    EXPECT_EQ(records[1]->m_nDateigroesse, 1);

    // Scanning the written file again gives the project's values.
    rh::ReaderPool pool(rh::ReaderPool::Options {1});
    // One reader process scans the file again, independently of the tag writer.
    const auto again = pool.call({rh::ReaderOp::Mp3Record, m_good});
    ASSERT_TRUE(again && again->ok);
    EXPECT_EQ(again->fields.titel, records[0]->titel());
    EXPECT_EQ(again->fields.track, records[0]->m_nTrack);
    EXPECT_EQ(again->fields.suchbegriff, records[0]->suchbegriff());
}

TEST_F(TagWriteCli, RefusesBeforeTouchingAnything)
{
    const std::string notAPicture = m_dir.write("bild.jpeg", "kein Bild");
    const std::string project = readFile(this->project());
    // Each call has a missing picture, a file that is no picture, an unknown field name, a missing
    // or empty lyrics source, or an option given without the fields to write. Each must stop with
    // exit 1 before writing any song or the project.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"write-tags", this->project(), "--felder", "titel", "--bild", m_dir.file("fehlt.jpg")},
             {"write-tags", this->project(), "--felder", "titel", "--bild", notAPicture},
             {"write-tags", this->project(), "--felder", "titel,unbekannt"},
             {"write-tags", this->project(), "--bereinigen"},
             {"write-lyrics", this->project(), "--datei", m_dir.write("leer.txt", "")},
             {"write-lyrics", this->project()},
         }) {
        const auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 1) << args.back() << r.err;
        // args.back() labels the failing case in the messages.
        EXPECT_EQ(readFile(m_good), m_before[0]) << args.back();
        EXPECT_EQ(readFile(this->project()), project) << args.back();
    }
}

// --bild replaces only the first picture of type "Other" (the other pictures stay); only
// --bilder-entfernen removes them all.
TEST_F(TagWriteCli, NewPictureLeavesTheOtherPicturesAndOnlyTheirRemovalTakesAll)
{
    rhtest::TempDir fresh;
    const std::string song = rhtest::makeMp3(fresh, "bilder.mp3", {"-b", "96"}, 0.5);
    // Three pictures, of types 3, 0 and 4, are written by the helper; the --bild test expects the
    // second, the one of type 0, to be the one replaced.
    rhtest::tagWithMutagen(song, 3, {"TIT2=alt", "APICTYPES=3,0,4"});
    std::vector<CListData> records;
    records.emplace_back(song).setTitel("alt");
    const std::string project = fresh.file("b.rhof");
    rhtest::writeProjectFile(project, records);
    // The 70-byte file is handed to --bild as a PNG.
    const std::string png = fresh.write("neu.png", std::string("\x89PNG\r\n\x1A\n", 8) + std::string(62, 'p'));

    auto r = runCli({"write-tags", project, "--felder", "titel", "--bild", png, "--bildbeschreibung", "Neu"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(mutagenSays(song, "APIC:Bild 0"), "image/png|3|Bild 0|70");
    // Only the type-0 picture is gone; the type-3 and type-4 pictures stay unchanged.
    EXPECT_EQ(mutagenSays(song, "APIC:Bild 1"), "<keiner>");
    EXPECT_EQ(mutagenSays(song, "APIC:Bild 2"), "image/png|4|Bild 2|70");
    // The new picture is stored under the description given with --bildbeschreibung, with type 0.
    EXPECT_EQ(mutagenSays(song, "APIC:Neu"), "image/png|0|Neu|70");

    r = runCli({"write-tags", project, "--bilder-entfernen"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* key : {"APIC:Bild 0", "APIC:Bild 2", "APIC:Neu"})
        EXPECT_EQ(mutagenSays(song, key), "<keiner>") << key;
    // Removing pictures must not touch the title.
    EXPECT_EQ(mutagenSays(song, "TIT2"), "alt");
}

TEST_F(TagWriteCli, TrialRunNamesTheFilesAndTouchesNothing)
{
    // --probelauf must print the files it would write, here including the good file, and leave
    // every byte of them unchanged.
    const auto r = runCli({"write-tags", project(), "--felder", "alle", "--probelauf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(m_good), std::string::npos);
    EXPECT_EQ(readFile(m_good), m_before[0]);
}

TEST_F(TagWriteCli, WritesAndRemovesLyrics)
{
    const std::string text = m_dir.write("lied.txt", "Zeile eins\nZeile zwei äöü");
    // --zeilen 1 limits the write to the first record, the good file.
    auto r = runCli({"write-lyrics", project(), "--datei", text, "--zeilen", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The reader prints the newline inside the lyrics as the two characters "\n", so the text
    // arrives whole, with its umlauts.
    EXPECT_EQ(mutagenSays(m_good, "USLT"), "Zeile eins\\nZeile zwei äöü");
    r = runCli({"write-lyrics", project(), "--entfernen", "--zeilen", "1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(mutagenSays(m_good, "USLT"), "<keiner>");
    // Removing the lyrics leaves the other frames, such as TCOM.
    EXPECT_EQ(mutagenSays(m_good, "TCOM"), "Komponistin");
}

TEST(ReducePictureCli, WritesASmallerJpegAndNeverOverTheSource)
{
    rhtest::TempDir dir;
    // A 4 × 2 BMP, 24 bits a pixel, written by hand.
    const auto le = [](uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return out;
    };
    std::string bmp = "BM" + le(54 + 24, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(4, 4) + le(2, 4) + le(1, 2) + le(24, 2)
                    + le(0, 4) + le(24, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
    // 24 bytes of pixel data, all with the same value.
    bmp += std::string(24, '\x80');
    const std::string png = dir.write("bild.bmp", bmp);
    // -o names no extension; the ".jpg" is added, which is why the output is read back from
    // "klein.jpg".
    auto r = runCli({"reduce-picture", png, "--breite", "120", "--qualitaet", "50", "-o", dir.file("klein")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string jpeg = readFile(dir.file("klein.jpg"));
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
    // A source 4 wide and 2 high, scaled to width 120, keeps its proportion: 120 * 2 / 4 = 60.
    EXPECT_NE(r.out.find("120*60"), std::string::npos) << r.out;

    const std::string before = readFile(dir.file("klein.jpg"));
    // Source and target are the same file; even with --ueberschreiben the call must fail and the
    // file keep its bytes.
    r = runCli({"reduce-picture", dir.file("klein.jpg"), "--breite", "100", "-o", dir.file("klein.jpg"), "--ueberschreiben"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(dir.file("klein.jpg")), before);

    // An existing file of the final name (".jpg" added) stays without --ueberschreiben.
    const std::string cover = dir.write("cover.jpg", "das Titelbild");
    // "cover" becomes "cover.jpg", which already exists, so without --ueberschreiben the call must
    // refuse and name that final path.
    r = runCli({"reduce-picture", png, "--breite", "50", "-o", dir.file("cover")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(cover + " ist bereits vorhanden (--ueberschreiben ersetzt sie)"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(cover), "das Titelbild");
    // Given the full name and --ueberschreiben, the existing file is replaced by the new JPEG.
    r = runCli({"reduce-picture", png, "--breite", "50", "-o", cover, "--ueberschreiben"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(cover).substr(0, 3), "\xFF\xD8\xFF");
}
