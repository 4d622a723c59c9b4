/*
 * Tests for the project writer, which serializes a parameter block and a list of records through
 * an ArchiveWriter into a sink, then reads the bytes back or compares them with bytes built by
 * hand in RecordBytes.h. Selected rows reach the writer as a second pointer list, and the tests
 * check that their marks appear in the output but are gone from the caller's records afterwards.
 * Short and long lists are both covered, because long lists are encoded in runs side by side and
 * must still come out exactly as one writer would produce them. Sub-projects pick records by
 * project file name, ignoring letter case.
 */
#include "FakeProgress.h"
#include "RecordBytes.h"
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using rhtest::Bytes;
using rhtest::sampleRecord;

// Returns the address of each element, so the vector must not grow while these pointers are in
// use.
std::vector<CListData*> pointers(std::vector<CListData>& records)
{
    std::vector<CListData*> out;
    for (CListData& r : records)
        out.push_back(&r);
    return out;
}

// The ArchiveWriter lives in its own block so that it is destroyed before the bytes are taken,
// which gives it the chance to pass anything it still holds to the sink.
std::string projectBytes(const CProjektData& params, std::vector<CListData*> records,
                         std::vector<CListData*> selected = {})
{
    rh::MemorySink sink;
    rh::NullProgress progress;
    {
        rh::ArchiveWriter ar(sink);
        rh::writeProject(ar, params, records, selected, progress);
    }
    return sink.bytes();
}

rh::ProjectReadResult readBack(const std::string& bytes)
{
    rh::NullProgress progress;
    return rh::readProject(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), {}, progress);
}

// A list below the size written in parallel runs moves the progress too.
TEST(ProjectWriter, AShortListMovesTheProgress)
{
    class SlowStart final : public rh::ProgressPort {
    public:
        // The 1.1 s pause in start means more than a second has passed before the first record is
        // written, and the test then requires the first reported position to be 1, that is, the
        // position after the first record.
        void start(int, int) override { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }
        void position(int done) override { positions.push_back(done); }
        void end() override {}
        bool cancelRequested() override { return false; }
        void clearCancel() override {}
        std::vector<int> positions;
    } progress;
    std::vector<CListData> records {sampleRecord("/m/a.mp3"), sampleRecord("/m/b.mp3")};
    rh::MemorySink sink;
    rh::ArchiveWriter ar(sink);
    rh::writeProject(ar, {}, pointers(records), {}, progress);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.front(), 1);
}

TEST(ProjectWriter, EmptyProjectIsVersionParametersAndZero)
{
    // The expected bytes are written out by hand and compared whole; no record follows the
    // parameters.
    const std::string expected = Bytes()
                                     .bytes({0x32, 0x0D, 0x0A, 0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00})
                                     .raw("CProjektData")
                                     .bytes({0, 0, 0, 0, 0x30, 0x0D, 0x0A})
                                     .text();
    EXPECT_EQ(projectBytes({}, {}), expected);
}

TEST(ProjectWriter, TwoRecordsMatchTheLayoutByteForByte)
{
    std::vector<CListData> records {sampleRecord("C:\\Musik\\a.mp3"), sampleRecord("C:\\Musik\\b.wav")};
    records[0].m_wFlags = LD_SICHTBAR;
    records[1].m_wFlags = LD_SICHTBAR | LD_NAVIGATION;
    records[1].setKommentar("");
    records[1].m_dtDatei = rh::DateTime(0.0, rh::DateTime::Invalid);

    // Only the first record gets the full class declaration; the second is preceded by the fixed
    // two bytes instead. Schema 13 is the newest layout that appendRecord knows.
    Bytes expected = Bytes().bytes({0x32, 0x0D, 0x0A, 0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00}).raw("CProjektData");
    expected.bytes({0, 0, 0, 0, 0x32, 0x0D, 0x0A, 0xFF, 0xFF, 0x0D, 0x00, 0x09, 0x00}).raw("CListData");
    rhtest::appendRecord(expected, records[0], 13).bytes({0x03, 0x80});
    rhtest::appendRecord(expected, records[1], 13);

    EXPECT_EQ(projectBytes({}, pointers(records)), expected.text());
}

// A long list is encoded in runs side by side; the bytes must be those of one writer, with each
// run's class references, the marks of the selected rows and the order of the rows intact.
TEST(ProjectWriter, ManyRecordsMatchTheLayoutByteForByte)
{
    // With a selected row every 16383 records, rows 0, 16383, 32766, 49149 and 65532 are marked, 5
    // in all, and they land in different runs.
    constexpr size_t kCount = 70001; // several runs and a short last one
    std::vector<CListData> records;
    records.reserve(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        records.push_back(sampleRecord("C:\\Musik\\" + std::to_string(i) + ".mp3"));
        records.back().m_wFlags = LD_SICHTBAR;
        // Multiplying by 7919 modulo the count mixes up the titles, so that records side by side
        // differ in more than the path.
        records.back().setTitel("Titel " + std::to_string(i * 7919 % kCount));
        records.back().m_nTrack = static_cast<int32_t>(i % 300);
    }
    const auto all = pointers(records);
    std::vector<CListData*> selected;
    for (size_t i = 0; i < kCount; i += 16383)
        selected.push_back(all[i]);

    // The expected stream is built by appendRecord alone and not by the writer under test, so a
    // mistake in joining the runs cannot show up on both sides.
    Bytes expected = Bytes().line("2").newClass("CProjektData", 3).i32(0).line(std::to_string(kCount));
    for (size_t i = 0; i < kCount; ++i) {
        if (i == 0)
            expected.newClass("CListData", 13);
        else
            expected.bytes({0x03, 0x80});
        // A copy is marked, so the caller's records stay untouched while the expected bytes still
        // carry the mark.
        CListData written = records[i];
        written.setMarked(i % 16383 == 0);
        rhtest::appendRecord(expected, written, 13);
    }

    EXPECT_EQ(projectBytes({}, all, selected), expected.text());
    // After the write, every mark set for the selection must be gone from the caller's records.
    for (const CListData& r : records)
        ASSERT_FALSE(r.isMarked());
}

TEST(ProjectWriter, ParametersAreWrittenWithTheirActiveFlag)
{
    CProjektData params;
    params.add("C:\\Musik", "/home/a/Musik", true);
    params.add("D:\\", "/media/d/", false);
    // A third old path with no new partner is not written: the count is 2, the size of the smaller
    // list.
    params.m_listAlt.push_back("ohne Partner"); // count is the smaller list
    const std::string bytes = projectBytes(params, {});
    EXPECT_EQ(bytes, Bytes()
                         .line("2")
                         .newClass("CProjektData", 3)
                         .i32(2)
                         .i32(1).str("C:\\Musik").str("/home/a/Musik")
                         .i32(0).str("D:\\").str("/media/d/")
                         .line("0")
                         .text());
}

TEST(ProjectWriter, TextsOutsideTheCodePageAndForeignFileNamesSurvive)
{
    // The first path contains Latin-1 bytes that are not valid UTF-8, and the second has
    // characters no Western code page holds; both must come back unchanged byte for byte.
    std::vector<CListData> records {sampleRecord("/home/a/M\xFCsik/\xE9t\xE9.mp3"), sampleRecord("C:\\Dvořák\\東京.mp3")};
    records[0].setTitel("Grüße aus Köln – „Live“ €");
    records[1].setInterpret("Antonín Dvořák");
    records[1].setAlbum("東京 🎵");
    // 70000 characters plus a two-byte letter makes a string longer than 65535 bytes.
    records[1].setKommentar(std::string(70000, 'x') + "ř");
    CProjektData params;
    params.add("C:\\Dvořák", "/home/a/\xFF", true);
    for (CListData& r : records) {
        r.m_wFlags = LD_SICHTBAR;
        r.setDateitypFromPath();
    }

    const rh::ProjectReadResult result = readBack(projectBytes(params, pointers(records)));
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.params, params);
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(*result.records[0], records[0]);
    EXPECT_EQ(*result.records[1], records[1]);
}

TEST(ProjectWriter, SelectedRowsAreSavedMarkedAndTheBitIsClearedAgain)
{
    std::vector<CListData> records {sampleRecord("a.mp3"), sampleRecord("b.mp3"), sampleRecord("c.mp3")};
    for (CListData& r : records)
        r.m_wFlags = LD_SICHTBAR;
    // A record marked before the call is written marked too, but afterwards it loses its mark like
    // the selected one.
    records[2].m_wFlags |= LD_MARKIERT; // a leftover hand-over bit is written once, then cleared
    const auto all = pointers(records);

    const std::string first = projectBytes({}, all, {all[1]});
    for (const CListData& r : records)
        EXPECT_FALSE(r.isMarked());
    const rh::ProjectReadResult result = readBack(first);
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.records[0]->isMarked());
    EXPECT_TRUE(result.records[1]->isMarked());
    EXPECT_TRUE(result.records[2]->isMarked());

    // Setting the leftover bit again and saving with the same selection must give the same bytes,
    // which shows that the first write left nothing behind that changes the second.
    records[2].m_wFlags |= LD_MARKIERT;
    EXPECT_EQ(projectBytes({}, all, {all[1]}), first);
}

TEST(ProjectWriter, OnlySelectedRowsForTheRecordStream)
{
    std::vector<CListData> records {sampleRecord("a.mp3"), sampleRecord("b.mp3"), sampleRecord("c.mp3")};
    const auto all = pointers(records);
    const std::vector<CListData*> selected {all[2], all[0]};
    rhtest::FakeProgress progress;
    rh::MemorySink sink;
    {
        rh::ArchiveWriter ar(sink);
        // The selection is passed as the record list too, so only those two rows are written, in
        // the order of the selection (c, then a), and both are marked.
        rh::writeProject(ar, {}, selected, selected, progress);
    }
    EXPECT_EQ(progress.startCount, 2);
    EXPECT_EQ(progress.startText, 350);
    EXPECT_EQ(progress.ends, 1);
    const rh::ProjectReadResult result = readBack(sink.bytes());
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[0]->dateiname(), "c.mp3");
    EXPECT_EQ(result.records[1]->dateiname(), "a.mp3");
    EXPECT_TRUE(result.records[0]->isMarked() && result.records[1]->isMarked());
}

TEST(ProjectWriter, SubProjectHoldsItsRecordsWhateverTheCase)
{
    std::vector<CListData> records;
    // The names test a match that differs only in case, an upper-case match, an empty name, a
    // non-ASCII first letter and a name that only begins with the sub-project's name.
    for (const char* name : {"Teil.rhof", "andere.rhof", "TEIL.RHOF", "", "Über.rhof", "teil.rhof.alt"}) {
        CListData r = sampleRecord(std::string("C:\\") + (*name ? name : "leer") + ".mp3");
        r.setProjektdatei(name);
        records.push_back(r);
    }
    records[0].m_wFlags = LD_SICHTBAR | LD_MARKIERT;
    CProjektData params;
    params.add("C:\\", "/m/", true);
    const auto all = pointers(records);

    const auto subProject = [&](const char* name, rhtest::FakeProgress& progress) {
        rh::MemorySink sink;
        {
            rh::ArchiveWriter ar(sink);
            // writeSubProject takes every record and decides which ones to write by their project
            // file name.
            rh::writeSubProject(ar, params, all, name, progress);
        }
        return readBack(sink.bytes());
    };
    rhtest::FakeProgress progress;
    const rh::ProjectReadResult teil = subProject("teil.rhof", progress);
    ASSERT_TRUE(teil.ok());
    EXPECT_EQ(teil.params, params);
    ASSERT_EQ(teil.records.size(), 2u);
    EXPECT_EQ(teil.records[0]->dateiname(), "C:\\Teil.rhof.mp3");
    EXPECT_EQ(teil.records[1]->dateiname(), "C:\\TEIL.RHOF.mp3");
    EXPECT_EQ(progress.startCount, 6); // progress runs over all records
    // The record was marked before the call, and writing a sub-project keeps its mark, unlike
    // writeProject.
    EXPECT_TRUE(records[0].isMarked()); // marks are not touched

    rhtest::FakeProgress other;
    // Lower-case "über" has to match "Über", so the letter case is ignored beyond ASCII too.
    const rh::ProjectReadResult umlaut = subProject("über.rhof", other);
    ASSERT_EQ(umlaut.records.size(), 1u);
    // appendRecord has no project-file field, so the value is not stored in the stream and reads
    // back empty.
    EXPECT_EQ(umlaut.records[0]->projektdatei(), "");
    EXPECT_EQ(umlaut.records[0]->dateiname(), "C:\\Über.rhof.mp3");
}

} // namespace
