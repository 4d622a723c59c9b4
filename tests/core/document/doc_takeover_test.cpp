// Taking the files chosen in "Einlesen von Audiodateien" into the project.
#include "doc_fakes.h"

#include "core/catalogue/FakeProgress.h"
#include "core/catalogue/SettingsFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Titles = std::vector<std::string>;
using Paths = std::vector<std::string>;

// The files of FakeFiles, read the way the reader workers hand them out: it remembers the
// jobs, asks whether to stop before each file, and can take its time over one file so that
// the document's once-a-second cancel test comes round.
class ScanFiles final : public rh::DocFileAccess {
public:
    // Keeps the jobs, asks whether to stop before each file, waits 1100 ms before the slow file,
    // and passes one job at a time to the fake reader.
    void readRecords(const std::vector<rh::FileJob>& list, bool shell, const rh::AudioRecordReader::RecordFn& onRecord,
                     const std::function<bool()>& shouldStop) override
    {
        jobs = list;
        for (size_t i = 0; i < list.size(); ++i) {
            if (shouldStop && shouldStop())
                return; // the rest is never sent to a worker
            if (i == slowFile)
                std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            // The fake reader sees a one-job list and reports index 0, so the lambda passes on i,
            // the file's position in the whole list.
            inner.readRecords({list[i]}, shell, [&](size_t, std::unique_ptr<CListData> r) { onRecord(i, std::move(r)); },
                              {});
        }
    }
    // No tag facts are reported for any path.
    std::optional<TagFacts> tagFacts(const std::string&) override { return std::nullopt; }

    rhtest::FakeFiles inner;
    std::vector<rh::FileJob> jobs;
    // SIZE_MAX means no file is slow.
    size_t slowFile = SIZE_MAX;
};

// ESC is pressed once, before the first cancel test; the question "stop?" is answered as told.
class AskingProgress final : public rh::ProgressPort {
public:
    explicit AskingProgress(bool stop) : m_stop(stop) {}
    void start(int, int) override {}
    void position(int) override {}
    void end() override {}
    // Only the first cancel test reports ESC; every later one returns false.
    bool cancelRequested() override { return ++m_tests == 1; }
    void clearCancel() override {}
    // Counts the questions and answers with the value given to the constructor.
    bool confirmStop() override
    {
        ++asked;
        return m_stop;
    }
    int asked = 0;

private:
    int m_tests = 0;
    bool m_stop;
};

class DocTakeOverTest : public ::testing::Test, public rhtest::DocFixture {
protected:
    void SetUp() override
    {
        // Points the settings file at the test's temp folder; TearDown switches it back.
        rh::useSettingsFile(m_dir.file("Rillenhof.ini"));
        // The document reads through ScanFiles instead of the fixture's own files.
        doc.setEnvironment({nullptr, &messages, &errors, &list, &dialogs, &m_files});
    }
    void TearDown() override { rh::useSettingsFile(std::string()); }

    // Giving a path a title is what makes the fake able to read it.
    void readable(const std::string& path) { m_files.inner.titles[path] = "title of " + path; }
    static rh::ScanEntry entry(const std::string& path, int32_t size = 100)
    {
        rh::ScanEntry e;
        e.path = path;
        e.facts.modified = rh::DateTime::fromTimeT(1700000000);
        e.facts.size = size;
        return e;
    }
    std::vector<rh::ScanEntry> entries(const Paths& paths)
    {
        std::vector<rh::ScanEntry> out;
        for (const auto& p : paths)
            out.push_back(entry(p));
        return out;
    }
    Titles rowPaths() const
    {
        Titles out;
        for (const CListData* r : doc.displayedRows())
            out.emplace_back(r->dateiname());
        return out;
    }
    Titles selectedPaths() const
    {
        Titles out;
        for (int row : list.selected)
            out.emplace_back(doc.displayedAt(row)->dateiname());
        return out;
    }

    rhtest::TempDir m_dir;
    ScanFiles m_files;
};

TEST_F(DocTakeOverTest, ReadableFilesAreAppendedAndSelectedInListOrder)
{
    add("/m/old.mp3");
    list.selected = {0};
    for (const char* p : {"/m/c.mp3", "/m/a.wav", "/m/b.mid"})
        readable(p);
    rhtest::FakeProgress progress;

    // zero.mp3 was never made readable, so three of the four entries become rows, appended after
    // old.mp3 in entry order.
    const int added = doc.takeOverFiles(entries({"/m/c.mp3", "/m/zero.mp3", "/m/a.wav", "/m/b.mid"}), progress);

    EXPECT_EQ(added, 3);
    EXPECT_EQ(rowPaths(), (Paths {"/m/old.mp3", "/m/c.mp3", "/m/a.wav", "/m/b.mid"}));
    // The earlier selection gives way to the new rows.
    EXPECT_EQ(selectedPaths(), (Paths {"/m/c.mp3", "/m/a.wav", "/m/b.mid"}));
    EXPECT_EQ(list.rowCount, 4);
    EXPECT_TRUE(doc.isModified());
    ASSERT_GE(list.hints.size(), 2u);
    // The last two hints are HINT_APPLY_MARKS and then HINT_REFRESH.
    EXPECT_EQ(list.hints[list.hints.size() - 2], rh::HINT_APPLY_MARKS);
    EXPECT_EQ(list.hints.back(), rh::HINT_REFRESH);
    // The dialog shows the unreadable files itself, under its own list.
    EXPECT_EQ(doc.unreadableFiles(), (Paths {"/m/zero.mp3"}));
    EXPECT_TRUE(errors.paths.empty());
    // The progress runs over all four entries, the last position is 4, and it is cleared and ended
    // once each.
    EXPECT_EQ(progress.startCount, 4);
    EXPECT_EQ(progress.clears, 1);
    EXPECT_EQ(progress.positions.back(), 4);
    EXPECT_EQ(progress.ends, 1);
}

TEST_F(DocTakeOverTest, TheScanFactsAndTheSubstitutionReachTheReaders)
{
    // Paths under /alt are read from /neu.
    doc.parameters().add("/alt", "/neu", true);
    readable("/neu/a.mp3");
    rhtest::FakeProgress progress;
    doc.takeOverFiles({entry("/alt/a.mp3", 4711)}, progress);
    ASSERT_EQ(m_files.jobs.size(), 1u);
    // The job keeps the stored path for the row and the substituted path for reading, and carries
    // the scan's size and date.
    EXPECT_EQ(m_files.jobs[0].storedPath, "/alt/a.mp3");
    EXPECT_EQ(m_files.jobs[0].nativePath, "/neu/a.mp3");
    ASSERT_TRUE(m_files.jobs[0].facts.has_value());
    EXPECT_EQ(m_files.jobs[0].facts->size, 4711);
    EXPECT_EQ(m_files.jobs[0].facts->modified, rh::DateTime::fromTimeT(1700000000));
    EXPECT_EQ(rowPaths(), (Paths {"/alt/a.mp3"}));
}

TEST_F(DocTakeOverTest, NothingReadableLeavesTheProjectUnmodifiedAndAStaleListIsReplaced)
{
    // A file left from an earlier operation; the list below holds only this run's files.
    doc.addAudioFile("/m/earlier.mp3"); // an unreadable file of an earlier operation
    rhtest::FakeProgress progress;
    // Neither file can be read, so nothing is added and the project stays unmodified.
    EXPECT_EQ(doc.takeOverFiles(entries({"/m/x.mp3", "/m/y.mp3"}), progress), 0);
    EXPECT_EQ(doc.displayedCount(), 0);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.unreadableFiles(), (Paths {"/m/x.mp3", "/m/y.mp3"}));
}

TEST_F(DocTakeOverTest, TakingTheSameFilesTwiceAddsThemAgain)
{
    readable("/m/a.mp3");
    rhtest::FakeProgress progress;
    doc.takeOverFiles(entries({"/m/a.mp3"}), progress);
    // No check for rows already there: the second run adds a second row.
    doc.takeOverFiles(entries({"/m/a.mp3"}), progress);
    EXPECT_EQ(rowPaths(), (Paths {"/m/a.mp3", "/m/a.mp3"}));
    EXPECT_EQ(selectedPaths(), (Paths {"/m/a.mp3"})); // the second run's row only
}

TEST_F(DocTakeOverTest, ConfirmedEscKeepsWhatWasReadAndListsNoSkippedFile)
{
    for (const char* p : {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3"})
        readable(p);
    m_files.slowFile = 1; // the cancel test comes round after the second file
    AskingProgress progress(true);
    // File 2 takes 1100 ms, so before file 3 the cancel test comes round, ESC is reported and the
    // stop is confirmed; files 1 and 2 have been read.
    const int added = doc.takeOverFiles(entries({"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3"}), progress);
    EXPECT_EQ(progress.asked, 1);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(rowPaths(), (Paths {"/m/1.mp3", "/m/2.mp3"}));
    EXPECT_EQ(selectedPaths(), rowPaths());
    // Files 3 and 4 were skipped, not found unreadable, so none is listed.
    EXPECT_TRUE(doc.unreadableFiles().empty());
    EXPECT_TRUE(doc.isModified());
}

TEST_F(DocTakeOverTest, EscAnsweredWithNoGoesOn)
{
    for (const char* p : {"/m/1.mp3", "/m/2.mp3", "/m/3.mp3"})
        readable(p);
    m_files.slowFile = 1;
    AskingProgress progress(false);
    // Answering no lets all three files be read.
    EXPECT_EQ(doc.takeOverFiles(entries({"/m/1.mp3", "/m/2.mp3", "/m/3.mp3"}), progress), 3);
    EXPECT_EQ(progress.asked, 1);
}

} // namespace
