// Which gone row follows which file: only the certain pairs.
#include "core/sync/MoveMatching.h"
#include "core/sync/SyncFakes.h"

#include <gtest/gtest.h>

namespace {

// A row whose file is gone; size is int32_t like m_nDateigroesse, and a time of -1 means the row
// has no date.
struct Gone {
    std::string title;
    int32_t size;
    int64_t time;
};
// A file no row claims; its size is 64-bit, so a case checks how a large size meets the row's
// 32-bit one.
struct File {
    std::string title;
    uint64_t size;
    int64_t time;
};

struct Case {
    const char* name;
    std::vector<Gone> gone;
    std::vector<File> files;
    // One entry per gone row: the index of the file it follows, or none.
    std::vector<std::optional<size_t>> expected;
};

class MoveMatchingCases : public ::testing::TestWithParam<Case> {};

TEST_P(MoveMatchingCases, PairsOnlyWhatIsCertain)
{
    const Case& c = GetParam();
    rhtest::TempDir dir;
    // GoneRow keeps &records[i], so reserve prevents reallocation, and the pointers are only taken
    // in the second loop after every record is in place.
    std::vector<CListData> records;
    records.reserve(c.gone.size());
    std::vector<rh::GoneRow> gone;
    for (size_t i = 0; i < c.gone.size(); ++i) {
        records.emplace_back("/weg/" + std::to_string(i));
        records.back().setTitel(c.gone[i].title);
        records.back().m_nDateigroesse = c.gone[i].size;
        records.back().setUser1("eigen"); // not compared: the catalogue's own
    }
    for (size_t i = 0; i < c.gone.size(); ++i)
        gone.push_back({&records[i], "/weg/" + std::to_string(i), c.gone[i].time});
    std::vector<rh::UnclaimedFile> files;
    for (size_t i = 0; i < c.files.size(); ++i)
        files.push_back({dir.write("f" + std::to_string(i) + ".mp3", c.files[i].title), c.files[i].size, c.files[i].time});
    synctest::FakeIdentity identity;
    // matchMovedFiles returns one optional per gone row; the case name is printed on failure.
    EXPECT_EQ(rh::matchMovedFiles(gone, files, identity), c.expected) << c.name;
}

// An empty optional, named so the table reads as "none".
const std::optional<size_t> none;

INSTANTIATE_TEST_SUITE_P(
    Table, MoveMatchingCases,
    ::testing::Values(
        Case {"one row, one file of its size and time", {{"A", 10, 5}}, {{"A", 10, 5}}, {0}},
        Case {"size differs", {{"A", 10, 5}}, {{"A", 11, 5}}, {none}},
        Case {"time differs", {{"A", 10, 5}}, {{"A", 10, 6}}, {none}},
        Case {"the low 32 bits of a large file", {{"A", 7, 5}}, {{"A", (uint64_t(1) << 32) + 7, 5}}, {0}},
        Case {"two lookalikes: the one that reads as the row", {{"A", 10, 5}}, {{"B", 10, 5}, {"A", 10, 5}}, {1}},
        Case {"two rows, one file: the row the file reads as", {{"A", 10, 5}, {"B", 10, 5}}, {{"B", 10, 5}}, {none, 0}},
        Case {"two files that read alike: open", {{"A", 10, 5}}, {{"A", 10, 5}, {"A", 10, 5}}, {none}},
        Case {"two rows that read alike: open", {{"A", 10, 5}, {"A", 10, 5}}, {{"A", 10, 5}}, {none, none}},
        Case {"a row without a date follows nothing", {{"A", 10, -1}}, {{"A", 10, -1}}, {none}},
        Case {"pairs of their own side by side", {{"A", 10, 5}, {"B", 20, 6}}, {{"B", 20, 6}, {"A", 10, 5}}, {1, 0}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// With the payload hash of the row's file kept, the hash decides and the time does not count.
TEST(MoveMatching, AKnownPayloadHashDecides)
{
    rhtest::TempDir dir;
    CListData record("/weg/a.mp3");
    record.m_nDateigroesse = 3;
    const std::vector<rh::GoneRow> gone {{&record, "/weg/a.mp3", 5}};
    // x.mp3 matches the row's size and time, but the kept hash "abc" equals y.mp3's content, so y
    // (index 1) wins even though its time 99 differs.
    const std::vector<rh::UnclaimedFile> files {{dir.write("x.mp3", "xyz"), 3, 5}, {dir.write("y.mp3", "abc"), 3, 99}};
    synctest::FakeIdentity identity;
    identity.recorded["/weg/a.mp3"] = "abc";
    EXPECT_EQ(rh::matchMovedFiles(gone, files, identity), (std::vector<std::optional<size_t>> {1}));
}

// Hashes and reads only for the files of a size some gone row has, and reads only where the
// time leaves doubt.
TEST(MoveMatching, LooksOnlyAtCandidates)
{
    rhtest::TempDir dir;
    CListData record("/weg/a.mp3");
    record.m_nDateigroesse = 10;
    record.setTitel("A");
    const std::vector<rh::GoneRow> gone {{&record, "/weg/a.mp3", 5}};
    // o.mp3 has size 99, which no gone row has, so it is never looked at; a.mp3 alone fits size
    // and time, so nothing is read or hashed.
    std::vector<rh::UnclaimedFile> files {{dir.write("a.mp3", "A"), 10, 5}, {dir.write("o.mp3", "O"), 99, 5}};
    synctest::FakeIdentity identity;
    EXPECT_EQ(rh::matchMovedFiles(gone, files, identity), (std::vector<std::optional<size_t>> {0}));
    EXPECT_TRUE(identity.read.empty());
    EXPECT_TRUE(identity.hashed.empty());

    // b.mp3 shares a.mp3's size and time, so both must be read to tell them apart by title, which
    // gives two reads and still picks a.mp3.
    files.push_back({dir.write("b.mp3", "B"), 10, 5});
    EXPECT_EQ(rh::matchMovedFiles(gone, files, identity), (std::vector<std::optional<size_t>> {0}));
    EXPECT_EQ(identity.read.size(), 2u); // a.mp3 and b.mp3, not o.mp3
}

} // namespace
