/*
 * Builds project files byte by byte with the RecordBytes helpers and reads them through
 * readProject, mostly via readBytes. A project is a version line, from version 2 a parameter
 * object, a record count line and then CListData objects. Each object comes under a new class tag
 * with its schema or a reference to an earlier class. The tests cover every record schema, the
 * parameter schemas, refused versions, damaged or cut files, merge against replace, and progress
 * with cancelling.
 */
#include "FakeProgress.h"
#include "RecordBytes.h"
#include "core/base/Guid.h"
#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/ProjectReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

using rh::ProjectReadResult;
using rhtest::Bytes;
using rhtest::sampleRecord;
using Status = rh::ProjectReadResult::Status;

// Default options read as a replace; NullProgress reports nothing and never cancels.
ProjectReadResult readBytes(const Bytes& b, const rh::ProjectReadOptions& options = {})
{
    rh::NullProgress progress;
    return rh::readProject(b.data(), b.size(), options, progress);
}

// A header without parameters and with a count of 1, then one record under a new class tag
// carrying the schema; old supplies the fields that older schemas store in another form, such as
// the C time of schemas 6 to 8.
Bytes oneRecordProject(int schema, const CListData& r, const rhtest::OldFields& old = {})
{
    Bytes b = rhtest::projectHeader({}, 1).newClass("CListData", static_cast<uint16_t>(schema));
    return rhtest::appendRecord(b, r, schema, old);
}

class RecordSchema : public ::testing::TestWithParam<int> {};

// Every schema: the fields it holds come from the file, the others keep the defaults of a new record.
TEST_P(RecordSchema, ReadsItsFieldsAndDefaultsTheRest)
{
    const int schema = GetParam();
    const CListData in = sampleRecord();
    const std::time_t before = std::time(nullptr);
    const ProjectReadResult result = readBytes(oneRecordProject(schema, in));
    ASSERT_TRUE(result.ok()) << result.message;
    ASSERT_EQ(result.records.size(), 1u);
    const CListData& r = *result.records[0];

    EXPECT_EQ(r.dateiname(), in.dateiname());
    EXPECT_EQ(r.m_nDateigroesse, in.m_nDateigroesse);
    EXPECT_EQ(r.layer(), in.layer());
    EXPECT_EQ(r.m_nBitRate, in.m_nBitRate);
    EXPECT_EQ(r.m_nSampleRate, in.m_nSampleRate);
    EXPECT_EQ(r.kanal(), in.kanal());
    EXPECT_EQ(r.reserviert(), in.reserviert());
    EXPECT_EQ(r.m_nJahr, in.m_nJahr);
    EXPECT_EQ(r.suchbegriff(), in.suchbegriff());
    // The type is derived from the path during loading, while a new record leaves it unknown.
    EXPECT_EQ(r.m_nDateityp, DATEITYP_M4A);
    // Replace mode leaves the source project name empty.
    EXPECT_EQ(r.projektdatei(), "");

    EXPECT_EQ(r.m_bVBR, schema >= 4 ? 1 : 0);
    // From schema 3 on the guid is stored; older records draw a fresh one.
    if (schema >= 3) {
        EXPECT_EQ(r.guid(), in.guid());
    } else {
        EXPECT_TRUE(rh::isGuidText(r.guid())) << r.guid();
        EXPECT_NE(r.guid(), in.guid());
    }
    // Schema 5 on: the stored bits plus the visible bit (5 → 7); before that the default 2.
    EXPECT_EQ(r.m_wFlags, schema >= 5 ? (LD_MARKIERT | LD_SICHTBAR | LD_NAVIGATION) : LD_SICHTBAR);
    // Schema 9 on stores the date itself; 6 to 8 store a C time, here the one appendRecord writes
    // by default, converted through fromTimeT; older schemas keep the default date.
    if (schema >= 9)
        EXPECT_EQ(r.m_dtDatei, in.m_dtDatei);
    else if (schema >= 6)
        EXPECT_EQ(r.m_dtDatei, rh::DateTime::fromTimeT(1331139899));
    else
        EXPECT_EQ(r.m_dtDatei, rh::DateTime());
    EXPECT_EQ(r.m_nSortNr, schema >= 7 ? 42 : -1);
    EXPECT_EQ(r.tempo(), schema >= 8 ? "schnell" : "");
    if (schema >= 10) {
        EXPECT_EQ(r.m_dtListe, in.m_dtListe);
    } else {
        EXPECT_TRUE(r.m_dtListe.isValid());
        // Before schema 10 the list date is the time of reading.
        EXPECT_LE(std::llabs(static_cast<long long>(r.m_dtListe.toTimeT() - before)), 2);
    }
    EXPECT_EQ(r.user3(), schema >= 11 ? "Drei" : "");
    EXPECT_EQ(r.albumzusatz(), schema >= 12 ? "Live" : "");
    EXPECT_EQ(r.coInterpret(), schema >= 13 ? "Gast" : "");
}

// Range is half-open, so schemas 1 to 13; 14 is the first unknown one.
INSTANTIATE_TEST_SUITE_P(AllSchemas, RecordSchema, ::testing::Range(1, 14));

TEST(ProjectReader, OldCTimesOfSchemasSixToEight)
{
    // 64- and 32-bit C times, including a negative one and one past 32 bits, at both ends of the 6
    // to 8 span.
    const struct {
        bool time64;
        int64_t seconds;
    } cases[] = {{true, 1331139899}, {true, 4102444800LL /* 2100, beyond 32 bits */}, {false, -86400}, {false, 1000}};
    for (const auto& c : cases) {
        for (int schema : {6, 8}) {
            const ProjectReadResult result = readBytes(oneRecordProject(schema, sampleRecord(), {"x", c.time64, c.seconds}));
            ASSERT_TRUE(result.ok()) << result.message;
            EXPECT_EQ(result.records[0]->m_dtDatei, rh::DateTime::fromTimeT(static_cast<std::time_t>(c.seconds)))
                << schema << " " << c.seconds;
        }
    }
}

TEST(ProjectReader, FileDateZeroBecomesInvalid)
{
    CListData in = sampleRecord();
    // A stored zero is turned into an invalid date while reading, unlike a zero date built in
    // memory.
    in.m_dtDatei = rh::DateTime(0.0);
    const ProjectReadResult result = readBytes(oneRecordProject(9, in));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(rh::displayText(*result.records[0], COL_DATUM_DATEI), "Invalid DateTime");
}

TEST(ProjectReader, VersionOneHasNoParametersAndReferencesClassOne)
{
    Bytes b;
    // Version 1 has no parameter object: the line after the version is already the record count,
    // 2.
    b.line("1").line("2").newClass("CListData", 13);
    rhtest::appendRecord(b, sampleRecord("C:\\a.mp3"), 13);
    // The record class is the first class here, so it is referenced as 1; with a parameter object
    // ahead of it, the other tests use 3.
    b.classRef(1);
    rhtest::appendRecord(b, sampleRecord("C:\\b.wav"), 13);
    const ProjectReadResult result = readBytes(b);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.version, 1);
    EXPECT_EQ(result.params.count(), 0u);
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[1]->dateiname(), "C:\\b.wav");
    EXPECT_EQ(result.records[1]->m_nDateityp, DATEITYP_WAV);
}

TEST(ProjectReader, ParameterSchemas)
{
    // Schema 1 holds one active pair; schema 2 a count, then pairs, all active; schema 3 a count
    // and, per entry, an active flag before the pair. A negative count or a null object gives no
    // entries and still reads.
    const struct {
        const char* name;
        Bytes body;
        std::vector<std::tuple<std::string, std::string, bool>> entries;
    } cases[] = {
        {"schema 1", Bytes().newClass("CProjektData", 1).str("C:\\Alt").str("/neu"), {{"C:\\Alt", "/neu", true}}},
        {"schema 2", Bytes().newClass("CProjektData", 2).i32(2).str("a").str("b").str("c").str("d"),
         {{"a", "b", true}, {"c", "d", true}}},
        {"schema 3", Bytes().newClass("CProjektData", 3).i32(2).i32(0).str("a").str("b").i32(1).str("c").str("d"),
         {{"a", "b", false}, {"c", "d", true}}},
        {"negative count", Bytes().newClass("CProjektData", 3).i32(-4), {}},
        {"null object", Bytes().u16(0), {}},
    };
    for (const auto& c : cases) {
        // Each body sits between a version 2 line and a record count of 0.
        Bytes b = Bytes().line("2").raw(c.body.text()).line("0");
        const ProjectReadResult result = readBytes(b);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.message;
        ASSERT_EQ(result.params.count(), c.entries.size()) << c.name;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(result.params.m_listAlt[i], std::get<0>(c.entries[i])) << c.name;
            EXPECT_EQ(result.params.m_listNeu[i], std::get<1>(c.entries[i])) << c.name;
            EXPECT_EQ(result.params.isActive(i), std::get<2>(c.entries[i])) << c.name;
        }
    }
}

TEST(ProjectReader, VersionBelowOneIsRefusedWithMessage303)
{
    // Zero, negative, empty or non-numeric text and a hex form with a leading space all count as
    // below one.
    for (const char* first : {"0", "abc", "", "-3", " 0x2"}) {
        Bytes b = rhtest::projectHeader({}, 0);
        // substr(3) drops the header's own version line, one digit and CR LF, so only the first
        // line differs.
        const std::string text = std::string(first) + "\r\n" + b.text().substr(3);
        const ProjectReadResult result = readBytes(Bytes().raw(text));
        EXPECT_EQ(result.status, Status::WrongVersion) << first;
        EXPECT_EQ(result.message, "Falsche Projektversion") << first;
        EXPECT_TRUE(result.records.empty());
    }
}

TEST(ProjectReader, NullRecordsAreSkippedAndCountTowardsTheLine)
{
    // The count of 3 covers null, record, null.
    Bytes b = rhtest::projectHeader({}, 3).u16(0).newClass("CListData", 13);
    rhtest::appendRecord(b, sampleRecord(), 13).u16(0);
    const ProjectReadResult result = readBytes(b);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.records.size(), 1u);
}

TEST(ProjectReader, DamageDropsEverythingReadSoFar)
{
    Bytes b = rhtest::projectHeader({}, 3).newClass("CListData", 13);
    rhtest::appendRecord(b, sampleRecord(), 13).classRef(3);
    rhtest::appendRecord(b, sampleRecord(), 13);
    // Cutting five bytes leaves the second record incomplete, so the reader hits the end early.
    const std::string cut = b.text().substr(0, b.size() - 5); // the third record is missing, the second cut
    const ProjectReadResult result = readBytes(Bytes().raw(cut));
    EXPECT_EQ(result.status, Status::Damaged);
    EXPECT_EQ(result.error, rh::ArchiveError::Truncated);
    EXPECT_TRUE(result.records.empty());
    // Parameters read before the damage are dropped too.
    EXPECT_EQ(result.params.count(), 0u);
    EXPECT_NE(result.message.find("beschädigt"), std::string::npos) << result.message;
}

// The record count line is part of every project: a file cut right after the parameters
// (or the version line of version 1), or inside the count line, is damaged, not empty.
TEST(ProjectReader, CutBeforeTheEndOfTheCountLineIsRefused)
{
    CProjektData params;
    params.add("C:\\Musik", "/musik", true);
    const std::string whole = rhtest::projectHeader(params, 0).text();
    // The header ends with the count line "0" plus CR LF, so dropping three bytes ends right after
    // the parameters; dropping two or one leaves "0" or "0\r".
    const std::string afterParams = whole.substr(0, whole.size() - 3);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"after the parameters", afterParams},
        {"inside the count line", whole.substr(0, whole.size() - 2)},
        {"before the line feed", whole.substr(0, whole.size() - 1)},
        {"version 1 without a count line", "1\r\n"},
    };
    for (const auto& c : cases) {
        const ProjectReadResult result = readBytes(Bytes().raw(c.bytes));
        EXPECT_EQ(result.status, Status::Damaged) << c.name;
        EXPECT_EQ(result.error, rh::ArchiveError::Truncated) << c.name;
        EXPECT_EQ(result.params.count(), 0u) << c.name;
    }
    EXPECT_TRUE(readBytes(Bytes().raw(whole)).ok()); // the whole file is an empty project
    // A bare line feed also ends a line.
    EXPECT_TRUE(readBytes(Bytes().raw("1\n0\n")).ok());
}

TEST(ProjectReader, UnknownRecordSchemaIsRefused)
{
    for (int schema : {14, 0x7FFF}) {
        const ProjectReadResult result = readBytes(oneRecordProject(schema, sampleRecord()));
        EXPECT_EQ(result.status, Status::Damaged) << schema;
        EXPECT_EQ(result.error, rh::ArchiveError::UnknownSchema) << schema;
    }
}

TEST(ProjectReader, MergeMarksRecordsAndNamesTheirSource)
{
    // Merge sets the sort number to -1, marks the record and stores the given source name; replace
    // keeps the stored 42 and an empty name.
    const ProjectReadResult result
        = readBytes(oneRecordProject(13, sampleRecord()), {rh::ProjectReadMode::Merge, "teil.rhof"});
    ASSERT_TRUE(result.ok());
    const CListData& r = *result.records[0];
    EXPECT_EQ(r.m_nSortNr, -1);
    EXPECT_TRUE(r.isMarked());
    EXPECT_EQ(r.projektdatei(), "teil.rhof");

    const ProjectReadResult replaced = readBytes(oneRecordProject(13, sampleRecord()));
    EXPECT_EQ(replaced.records[0]->m_nSortNr, 42);
    EXPECT_EQ(replaced.records[0]->projektdatei(), "");
}

TEST(ProjectReader, ProgressAndCancel)
{
    // The first record brings its class; the next three refer to it as class 3.
    Bytes b = rhtest::projectHeader({}, 4).newClass("CListData", 13);
    rhtest::appendRecord(b, sampleRecord(), 13);
    for (int i = 0; i < 3; ++i)
        rhtest::appendRecord(b.classRef(3), sampleRecord(), 13);

    // The user presses ESC at the second cancel test: the records after it are read but
    // not displayed; in a merge they keep their file's marks but still name their source.
    rhtest::FakeProgress progress(2);
    rh::ProjectReadOptions options {rh::ProjectReadMode::Merge, "quelle.rhof", std::chrono::milliseconds(0)};
    const ProjectReadResult result = rh::readProject(b.data(), b.size(), options, progress);
    ASSERT_TRUE(result.ok()) << result.message;
    ASSERT_EQ(result.records.size(), 4u);
    // Records from index hiddenFrom on are hidden; the cancel is cleared once, progress starts
    // with the count and ends once, and the first position reported is 1.
    EXPECT_EQ(result.hiddenFrom, 2u);
    EXPECT_EQ(progress.clears, 1);
    EXPECT_EQ(progress.startCount, 4);
    EXPECT_EQ(progress.startText, 307);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(progress.positions.front(), 1);
    EXPECT_EQ(result.records[1]->m_wFlags & LD_MARKIERT, LD_MARKIERT);
    EXPECT_EQ(result.records[2]->projektdatei(), "quelle.rhof");
    EXPECT_EQ(result.records[3]->m_nSortNr, -1);

    rh::NullProgress quiet;
    // With nothing cancelled, hiddenFrom equals the record count.
    EXPECT_EQ(rh::readProject(b.data(), b.size(), {}, quiet).hiddenFrom, 4u);
}

TEST(ProjectReader, HugeRecordCountLineIsRefused)
{
    // The count far exceeds the one record present; reading is refused as damaged, and progress is
    // still ended.
    Bytes b = rhtest::projectHeader({}, 2000000000).newClass("CListData", 13);
    rhtest::appendRecord(b, sampleRecord(), 13);
    rhtest::FakeProgress progress;
    const ProjectReadResult result = rh::readProject(b.data(), b.size(), {}, progress);
    EXPECT_EQ(result.status, Status::Damaged);
    EXPECT_TRUE(result.records.empty());
    EXPECT_EQ(progress.ends, 1);
}

TEST(ProjectReader, MissingFileAndFolderCannotBeOpened)
{
    rh::NullProgress progress;
    const ProjectReadResult missing = rh::readProjectFile("/nonexistent/x.rhof", {}, progress);
    EXPECT_EQ(missing.status, Status::CannotOpen);
    EXPECT_NE(missing.message.find("/nonexistent/x.rhof"), std::string::npos);
    EXPECT_NE(missing.message.find("nicht vorhanden"), std::string::npos) << missing.message;
    // A folder cannot be opened as a project either.
    EXPECT_EQ(rh::readProjectFile("/tmp", {}, progress).status, Status::CannotOpen);
}

} // namespace
