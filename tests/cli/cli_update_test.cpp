// rillenhof-cli update ("Abgleichen"): a collection changed outside the program - retagged,
// added to, deleted from, moved and renamed - brought into its project.
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <utime.h>

namespace {

namespace fs = std::filesystem;
using rhtest::TempDir;

rh::ProjectReadResult readProject(const std::string& path)
{
    rh::NullProgress progress;
    auto read = rh::readProjectFile(path, {}, progress);
    EXPECT_TRUE(read.ok()) << read.message;
    return read;
}

void writeProject(const std::string& path, rh::ProjectReadResult& project)
{
    std::vector<CListData*> all;
    std::vector<CListData*> marked;
    for (auto& r : project.records) {
        all.push_back(r.get());
        if (r->isMarked())
            marked.push_back(r.get());
    }
    rh::NullProgress progress;
    ASSERT_TRUE(rh::saveProjectFile(path, project.params, all, marked, progress).ok);
}

// Moves a file's time away from the second it was written in: a retag in the same second,
// of the same size, is what the recorded size and time cannot tell apart.
void setTime(const std::string& path, time_t when)
{
    const struct utimbuf times {when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

std::map<std::string, const CListData*> byPath(const rh::ProjectReadResult& project)
{
    std::map<std::string, const CListData*> rows;
    for (const auto& r : project.records)
        rows[std::string(r->dateiname())] = r.get();
    return rows;
}

// A small collection: six MP3 files with their own titles, all of one sound, scanned into a
// project whose rows got user fields and sort numbers in the program.
class CliUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string base = rhtest::makeMp3(dir, "quelle.mp3", {"-b", "64"}, 0.4);
        for (int i = 1; i <= 6; ++i) {
            const std::string path = file("musik/alt/lied" + std::to_string(i) + ".mp3");
            fs::create_directories(fs::path(path).parent_path());
            fs::copy_file(base, path);
            rhtest::tagWithMutagen(path, 3, {"TIT2=Lied " + std::to_string(i), "TPE1=Kapelle"});
            setTime(path, 1600000000 + i * 100);
        }
        const auto scan = rhtest::runCli({"scan", file("musik"), "-o", project});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
        auto read = readProject(project);
        for (auto& r : read.records) {
            const int n = r->titel().back() - '0'; // "Lied n"
            r->setUser1("eigen " + std::string(r->titel()));
            r->setSuchbegriff("such" + std::to_string(n));
            r->m_nSortNr = 100 + n;
        }
        writeProject(project, read);
    }

    std::string file(const std::string& name) const { return dir.file(name); }

    TempDir dir;
    const std::string project = dir.file("sammlung.rhof");
};

TEST_F(CliUpdate, FollowsMovesReadsChangesAndMarksWhatIsGone)
{
    // Retagged by another program (the new time a second later at least).
    rhtest::tagWithMutagen(file("musik/alt/lied1.mp3"), 3, {"TIT2=Neuer Titel", "TPE1=Kapelle"});
    setTime(file("musik/alt/lied1.mp3"), 1700000000);
    // Gone.
    fs::remove(file("musik/alt/lied2.mp3"));
    // Moved to another folder, renamed in place, moved and renamed: the time goes with them.
    fs::create_directories(file("musik/neu/tiefer"));
    fs::rename(file("musik/alt/lied3.mp3"), file("musik/neu/lied3.mp3"));
    fs::rename(file("musik/alt/lied4.mp3"), file("musik/alt/vier.mp3"));
    fs::rename(file("musik/alt/lied5.mp3"), file("musik/neu/tiefer/fünf.mp3"));
    // Added.
    fs::copy_file(file("quelle.mp3"), file("musik/neu/dazu.mp3"));
    rhtest::tagWithMutagen(file("musik/neu/dazu.mp3"), 3, {"TIT2=Dazugekommen"});

    const auto run = rhtest::runCli({"update", project, "--liste"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("1 neu, 1 geändert, 3 verschoben, 1 fehlend, 1 unverändert"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("verschoben: " + file("musik/alt/lied4.mp3") + " -> " + file("musik/alt/vier.mp3")),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("fehlend: " + file("musik/alt/lied2.mp3")), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("geändert: " + file("musik/alt/lied1.mp3")), std::string::npos) << run.out;

    const auto after = readProject(project);
    ASSERT_EQ(after.records.size(), 7u);
    const auto rows = byPath(after);
    for (const auto& [path, row] : rows)
        EXPECT_TRUE(fs::exists(path) || path == file("musik/alt/lied2.mp3")) << path;

    // Moved rows: the path is new, everything else is theirs.
    const std::map<std::string, int> moved {{"musik/neu/lied3.mp3", 3}, {"musik/alt/vier.mp3", 4},
                                            {"musik/neu/tiefer/fünf.mp3", 5}};
    for (const auto& [name, n] : moved) {
        ASSERT_TRUE(rows.contains(file(name))) << name;
        const CListData& r = *rows.at(file(name));
        EXPECT_EQ(r.titel(), "Lied " + std::to_string(n));
        EXPECT_EQ(r.user1(), "eigen Lied " + std::to_string(n));
        EXPECT_EQ(r.m_nSortNr, 100 + n);
        EXPECT_FALSE(r.isMarked());
    }
    // The changed row shows the new tags and keeps the catalogue's own fields.
    const CListData& changed = *rows.at(file("musik/alt/lied1.mp3"));
    EXPECT_EQ(changed.titel(), "Neuer Titel");
    EXPECT_EQ(changed.user1(), "eigen Lied 1");
    EXPECT_EQ(changed.suchbegriff(), "such1");
    EXPECT_EQ(changed.m_nSortNr, 101);
    // The gone row is kept, stored as marked.
    EXPECT_TRUE(rows.at(file("musik/alt/lied2.mp3"))->isMarked());
    // The new file is appended.
    EXPECT_EQ(after.records.back()->dateiname(), file("musik/neu/dazu.mp3"));
    EXPECT_EQ(after.records.back()->titel(), "Dazugekommen");

    // A second run finds nothing to do and leaves the file as it is, byte for byte.
    const std::string bytes = rhtest::readFile(project);
    const auto again = rhtest::runCli({"update", project});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("0 neu, 0 geändert, 0 verschoben, 1 fehlend, 6 unverändert"), std::string::npos)
        << again.out;
    EXPECT_EQ(rhtest::readFile(project), bytes);
}

TEST_F(CliUpdate, TrialRunCountsAndWritesNothing)
{
    fs::remove(file("musik/alt/lied6.mp3"));
    fs::copy_file(file("quelle.mp3"), file("musik/alt/neu.mp3"));
    const std::string bytes = rhtest::readFile(project);
    const auto run = rhtest::runCli({"update", project, file("musik"), "--probelauf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("1 neu, 0 geändert, 0 verschoben, 1 fehlend, 5 unverändert"), std::string::npos) << run.out;
    EXPECT_EQ(rhtest::readFile(project), bytes);
}

TEST_F(CliUpdate, RemovesMissingRowsOnlyWhenAsked)
{
    fs::remove(file("musik/alt/lied6.mp3"));
    const auto run = rhtest::runCli({"update", project, "--fehlende-entfernen"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto after = readProject(project);
    EXPECT_EQ(after.records.size(), 5u);
    EXPECT_FALSE(byPath(after).contains(file("musik/alt/lied6.mp3")));
}

// Two files of the same size and time are told apart by what they say (their titles); the row
// whose file is gone does not take the other file.
TEST_F(CliUpdate, AMoveAmongLookalikesFollowsTheFileThatReadsAsTheRow)
{
    for (int i : {1, 2})
        setTime(file("musik/alt/lied" + std::to_string(i) + ".mp3"), 1650000000);
    // Scanned again so the rows record the common time.
    fs::remove(project);
    ASSERT_EQ(rhtest::runCli({"scan", file("musik"), "-o", project}).exitCode, 0);
    fs::remove(file("musik/alt/lied1.mp3"));
    fs::rename(file("musik/alt/lied2.mp3"), file("musik/alt/zwei.mp3"));
    const auto run = rhtest::runCli({"update", project, "--liste"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("verschoben: " + file("musik/alt/lied2.mp3") + " -> " + file("musik/alt/zwei.mp3")),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("fehlend: " + file("musik/alt/lied1.mp3")), std::string::npos) << run.out;
}

TEST_F(CliUpdate, ExitCodesForUnreadableFilesAndMissingFolders)
{
    dir.write("musik/alt/kaputt.mp3", std::string(5000, 'x'));
    const auto run = rhtest::runCli({"update", project});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find(file("musik/alt/kaputt.mp3")), std::string::npos) << run.err;

    // A folder that is not there would make every row of it "missing": refused.
    const std::string bytes = rhtest::readFile(project);
    const auto missing = rhtest::runCli({"update", project, file("nicht-da")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(rhtest::readFile(project), bytes);
}

// A file named by two rows is reported, and neither row is touched.
TEST_F(CliUpdate, ReportsAFileNamedByTwoRows)
{
    auto read = readProject(project);
    auto twin = std::make_unique<CListData>(*read.records.front());
    twin->m_nSortNr = 999;
    read.records.push_back(std::move(twin));
    writeProject(project, read);
    const auto run = rhtest::runCli({"update", project});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(std::string(read.records.front()->dateiname())), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("0 neu"), std::string::npos) << run.out;
    EXPECT_EQ(readProject(project).records.size(), 7u);
}

} // namespace
