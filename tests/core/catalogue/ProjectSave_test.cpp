// Saving replaces the project file as a whole or leaves the old one untouched.
#include "RecordBytes.h"
#include "core/catalogue/ProjectReader.h"
#include "core/catalogue/ProjectWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using rhtest::TempDir;

class ProjectSave : public ::testing::Test {
protected:
    // The pointer list is filled only after m_records is complete, because push_back can
    // reallocate the vector and move every record, which would leave pointers taken earlier
    // dangling.
    ProjectSave()
    {
        for (int i = 0; i < 3; ++i)
            m_records.push_back(rhtest::sampleRecord("C:\\Musik\\" + std::to_string(i) + ".mp3"));
        for (CListData& r : m_records)
            m_pointers.push_back(&r);
    }

    rh::SaveResult save(const std::string& path)
    {
        rh::NullProgress progress;
        // Saves with empty parameters and nothing selected, so every record is written unmarked.
        return rh::saveProjectFile(path, {}, m_pointers, {}, progress);
    }

    size_t entriesIn(const fs::path& folder) const
    {
        // Counts every entry in the folder, so that a temporary file left beside the target would
        // make the count more than 1.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    TempDir m_dir;
    std::vector<CListData> m_records;
    std::vector<CListData*> m_pointers;
};

TEST_F(ProjectSave, WritesANewFileAndLeavesNoTemporaryFile)
{
    const std::string path = m_dir.file("neu.rhof");
    ASSERT_TRUE(save(path).ok);
    rh::NullProgress progress;
    const rh::ProjectReadResult result = rh::readProjectFile(path, {}, progress);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.records.size(), 3u);
    // The project file alone must be in the folder; a second entry would be a leftover of the
    // save.
    EXPECT_EQ(entriesIn(m_dir.path()), 1u);
}

TEST_F(ProjectSave, ReplacesAnOldFileKeepingItsPermissions)
{
    const std::string path = m_dir.write("alt.rhof", "alter Inhalt");
    // 0640 differs from the usual default, so a new file that did not copy the old one's mode
    // would fail the check.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(save(path).ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The new file begins with the version line, and "alter Inhalt" does not, which shows that the
    // content was replaced.
    EXPECT_EQ(rhtest::readFile(path).substr(0, 3), "2\r\n");
    EXPECT_EQ(entriesIn(m_dir.path()), 1u);
}

// Also as root, who could write it: the user made it read-only.
TEST_F(ProjectSave, ReadOnlyFileIsNotReplaced)
{
    const std::string path = m_dir.write("schreibgeschuetzt.rhof", "alt");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const rh::SaveResult result = save(path);
    EXPECT_FALSE(result.ok);
    // The German text for a permission error must be in the message.
    EXPECT_NE(result.message.find("Zugriff verweigert"), std::string::npos) << result.message;
    EXPECT_EQ(rhtest::readFile(path), "alt");
}

TEST_F(ProjectSave, ThroughALinkTheLinkStays)
{
    const std::string target = m_dir.write("ziel.rhof", "alt");
    const std::string link = m_dir.file("verweis.rhof");
    fs::create_symlink(target, link);
    ASSERT_TRUE(save(link).ok);
    // The link itself must not be replaced by a regular file; only the file it points to gets the
    // new content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(rhtest::readFile(target).substr(0, 3), "2\r\n");
}

TEST_F(ProjectSave, FailureToCreateIsReportedInGerman)
{
    // The folder "fehlt" does not exist, so the file cannot be created; the message must name the
    // path and give the German text for a missing file.
    const std::string path = m_dir.file("fehlt/x.rhof");
    const rh::SaveResult result = save(path);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(path), std::string::npos);
    EXPECT_NE(result.message.find("nicht vorhanden"), std::string::npos) << result.message;

    const std::string folder = m_dir.file("ordner.rhof");
    fs::create_directory(folder);
    // A directory at the target path is refused and left as a directory.
    EXPECT_FALSE(save(folder).ok);
    EXPECT_TRUE(fs::is_directory(folder));
}

// The disk fills up in the middle of the save (here: the file size limit is reached).
TEST_F(ProjectSave, FailureWhileWritingKeepsTheOldFile)
{
    const std::string old = rhtest::readFile(m_dir.write("alt.rhof", "alter Inhalt"));
    std::vector<CListData> many(20000, rhtest::sampleRecord());
    std::vector<CListData*> pointers;
    for (CListData& r : many)
        pointers.push_back(&r);
    std::vector<CListData*> selected {pointers[5]};

    // The file size limit sends SIGXFSZ, which would end the process; with the signal ignored, the
    // write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 300 KiB is far less than 20000 full sample records need, so the limit is hit while the save
    // is still writing.
    small.rlim_cur = 300 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    rh::NullProgress progress;
    // The limit goes back right after the save, before any check, so the assertions and the tests
    // that follow can write again.
    const rh::SaveResult result = rh::saveProjectFile(m_dir.file("alt.rhof"), {}, pointers, selected, progress);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("zu groß"), std::string::npos) << result.message;
    // The old file is unchanged and the folder holds nothing else, so the partial temporary file
    // was removed.
    EXPECT_EQ(rhtest::readFile(m_dir.file("alt.rhof")), old);
    EXPECT_EQ(entriesIn(m_dir.path()), 1u);
    EXPECT_FALSE(pointers[5]->isMarked()); // the hand-over bit is cleared whatever happened
}

TEST_F(ProjectSave, SubProjectFile)
{
    // The stored name differs from the requested "teil.rhof" only in case; only record 1 has it,
    // so only that record is written.
    m_records[1].setProjektdatei("Teil.RHOF");
    const std::string path = m_dir.file("teil.rhof");
    rh::NullProgress progress;
    ASSERT_TRUE(rh::saveSubProjectFile(path, {}, m_pointers, "teil.rhof", progress).ok);
    const rh::ProjectReadResult result = rh::readProjectFile(path, {}, progress);
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0]->dateiname(), "C:\\Musik\\1.mp3");
}

} // namespace
