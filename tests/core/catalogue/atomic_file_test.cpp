// Saving leaves no litter, writes through links and never replaces what is not a regular file.
#include "core/catalogue/AtomicFile.h"
#include "core/catalogue/FileContent.h"
#include "core/catalogue/FileErrorText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <future>
#include <ctime>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using rhtest::TempDir;

std::set<std::string> namesIn(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
        names.insert(e.path().filename().string());
    return names;
}

bool save(const std::string& path, const std::string& content)
{
    rh::AtomicFile file(path);
    file.write(content.data(), content.size());
    return file.commit();
}

} // namespace

TEST(AtomicFile, AWriterKilledBeforeCommitLeavesTheOldFileAndNothingElse)
{
    TempDir dir;
    const std::string path = dir.write("p.rhof", "alt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) { // as a kill -9 would: no destructor runs
        rh::AtomicFile file(path);
        file.write("neu", 3);
        ::_exit(file.ok() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(namesIn(dir), (std::set<std::string> {"p.rhof"}));
    EXPECT_EQ(rhtest::readFile(path), "alt");
}

// Temporary files of killed runs go with the next write into their folder, however young
// they are; one that a live writer holds (locked) stays, and so does every name not ours.
TEST(AtomicFile, LeftoverTemporariesGoWhateverTheirAgeWhileOnesInUseStay)
{
    TempDir dir;
    dir.write(".rillenhof-0123456789ab.tmp", "eben erst");
    dir.write(".rillenhof-0123456789cd.tmp.mp3", "vom Kodierer");
    const std::string inUse = dir.write(".rillenhof-abcdef012345.tmp", "wird geschrieben");
    dir.write(".rillenhof-nichtmeins.tmp", "fremd");
    dir.write(".p.rhof.0123456789AB.tmp", "fremd");
    const int lock = ::open(inUse.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    EXPECT_TRUE(save(dir.file("p.rhof"), "neu"));
    ::close(lock);
    EXPECT_EQ(namesIn(dir), (std::set<std::string> {"p.rhof", ".rillenhof-abcdef012345.tmp", ".rillenhof-nichtmeins.tmp",
                                                    ".p.rhof.0123456789AB.tmp"}));
}

// The mode says what the user wants: without any write bit the file is not replaced, not even
// by root (who may write anything); with one it is.
TEST(AtomicFile, AFileWithoutAnyWriteBitIsNotReplacedEvenByRoot)
{
    TempDir dir;
    const std::vector<std::pair<mode_t, bool>> cases {{0444, false}, {0400, false}, {0555, false}, {0644, true}, {0200, true}};
    for (const auto& [mode, replaced] : cases) {
        SCOPED_TRACE(mode);
        const std::string path = dir.write("p.rhof", "alt");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        rh::AtomicFile file(path);
        file.write("neu", 3);
        EXPECT_EQ(file.commit(), replaced);
        if (!replaced) {
            EXPECT_EQ(file.error(), EACCES);
        }
        ::chmod(path.c_str(), 0644);
        EXPECT_EQ(rhtest::readFile(path), replaced ? "neu" : "alt");
        EXPECT_EQ(namesIn(dir).size(), 1u);
        fs::remove(path);
    }
}

TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefusedAndKept)
{
    TempDir dir;
    const std::string fifo = dir.file("fifo.rhof");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    rh::AtomicFile file(fifo);
    EXPECT_FALSE(file.ok());
    EXPECT_EQ(file.error(), rh::kErrorNotRegularFile);
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(namesIn(dir).size(), 1u);
}

TEST(AtomicFile, ADanglingLinkStaysALinkAndItsTargetIsWritten)
{
    TempDir dir;
    const std::string link = dir.file("verweis.rhof");
    fs::create_symlink("ziel.rhof", link); // relative, and nothing there yet
    ASSERT_TRUE(save(link, "neu"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(rhtest::readFile(dir.file("ziel.rhof")), "neu");
    EXPECT_EQ(namesIn(dir).size(), 2u);
}

TEST(AtomicFile, ANameOfTheLongestLegalLengthCanBeSaved)
{
    TempDir dir;
    const std::string name = std::string(250, 'x') + ".rhof";
    ASSERT_EQ(name.size(), 255u);
    ASSERT_TRUE(save(dir.file(name), "neu"));
    EXPECT_EQ(rhtest::readFile(dir.file(name)), "neu");
    EXPECT_EQ(namesIn(dir).size(), 1u);
}

TEST(FileContent, AFifoIsRefusedInsteadOfWaitedFor)
{
    TempDir dir;
    const std::string fifo = dir.file("fifo.rhof");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return rh::FileContent(fifo).errorText(); });
    const bool done = reading.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!done) // release the blocked open, so that the test ends
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(done);
    EXPECT_EQ(reading.get(), rh::fileErrorText(rh::kErrorNotRegularFile));
}
