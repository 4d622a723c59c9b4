// Renaming, copying and moving rows' files: what changes on disk and in the records.
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"
#include "core/fileops/AudioCopy.h"
#include "core/fileops/CopyExRun.h"
#include "core/fileops/FileNameRules.h"
#include "core/fileops/FolderSyncs.h"
#include "core/fileops/TagRename.h"
#include "support/BoundedChild.h"
#include "support/FileTree.h"
#include "support/RecordRows.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rh;
using rhtest::readFile;
using rhtest::TempDir;

namespace {

using rhtest::FileTree;

// Snapshots of the tree are compared before and after a run to show that nothing on disk changed.
FileTree treeOf(const std::string& folder)
{
    return rhtest::fileTreeOf(folder);
}

using Rows = rhtest::RecordRows;

// Cancels after `after` cancel tests.
class CancelAfter final : public ProgressPort {
public:
    // The decrement comes before the compare, so with after = 1 the first query answers false and
    // every later one true.
    explicit CancelAfter(int after) : m_left(after) {}
    void start(int, int) override {}
    void position(int) override {}
    void end() override {}
    bool cancelRequested() override { return --m_left < 0; }
    void clearCancel() override {}

private:
    int m_left;
};

// Runs the given function with a sink that appends each log line, and returns the lines in the
// order they came.
std::vector<std::string> runLog(const std::function<void(const std::function<void(const std::string&)>&)>& run)
{
    std::vector<std::string> lines;
    run([&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

// Counts the folder syncs of the file layer while it lives; `when` says whether the sync of
// a folder came while the check still had it unsynced (each entry: folder → syncs).
class SyncWatch {
public:
    SyncWatch()
    {
        // folderSyncObserver is one global slot, so only one watch should be alive at a time. The
        // lambda holds this, so the destructor must clear the slot before the map goes.
        folderSyncObserver() = [this](const std::string& folder) { ++m_syncs[folder]; };
    }
    ~SyncWatch() { folderSyncObserver() = nullptr; }
    const std::map<std::string, int>& syncs() const { return m_syncs; }

private:
    std::map<std::string, int> m_syncs;
};

} // namespace

// A power cut after the run must not find the project naming files the disk never renamed:
// every folder whose entries changed is synced once before the run returns.
TEST(TagRenameRun, SyncsEachChangedFolderOnce)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("a/x.mp3", "1"), "A", "B");
    rows.add(dir.write("a/y.mp3", "2"), "A", "C");
    rows.add(dir.write("b/z.mp3", "3"), "A", "D");
    // This row's name already matches the pattern, so folder c is never changed and must not be
    // synced.
    rows.add(dir.write("c/A - E.mp3", "4"), "A", "E"); // already so named: no change there
    const SyncWatch watch;
    NullProgress progress;
    const RenameSummary s = renameFromTags(rows.rows(), CProjektData(), {"%artist% - %title%", false}, progress);
    EXPECT_EQ(s.renamed, 3);
    // Folder a had two renames but is synced once; folder c does not appear at all.
    EXPECT_EQ(watch.syncs(), (std::map<std::string, int> {{dir.file("a"), 1}, {dir.file("b"), 1}}));
}

TEST(CopyExRunTest, AMoveSyncsTheOldAndTheNewFolderOnce)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("q/x.mp3", "1"), "A", "", "B", 2000);
    rows.add(dir.write("q/y.mp3", "2"), "A", "", "B", 2000);
    rows.add(dir.write("q/z.mp3", "3"), "A", "", "B", 2000); // keeps "q" from going as an emptied folder
    CopyExOptions options;
    options.choice = {dir.file("root"), LAYOUT_ARTIST_ALBUM, std::string(loadString(408)), std::string(loadString(408)),
                      std::string(loadString(408)), false};
    options.deleteSource = true;
    const SyncWatch watch;
    NullProgress progress;
    // Only the first two rows are moved; the third file stays in q.
    const std::vector<CListData*> two(rows.rows().begin(), rows.rows().begin() + 2);
    const CopyExSummary s = copyOrMoveFiles(two, CProjektData(), options, progress, [](const std::string&) {});
    EXPECT_EQ(s.errors, 0);
    // The source folder and the target folder are each synced once, although two files left one
    // and entered the other.
    EXPECT_EQ(watch.syncs(), (std::map<std::string, int> {{dir.file("q"), 1}, {dir.file("root/A/B"), 1}}));
}

// Arranging again what an earlier run arranged: every file already is its own target, so
// each is done as it is, not moved to a "_1" name beside itself.
TEST(CopyExRunTest, AFileThatIsItsOwnTargetIsDone)
{
    for (const bool move : {true, false}) {
        SCOPED_TRACE(move);
        TempDir dir;
        Rows rows;
        // With artist A and album B, the artist/album layout puts each file exactly where it
        // already is.
        CListData* a = rows.add(dir.write("root/A/B/x.mp3", "1"), "A", "", "B", 2000);
        CListData* b = rows.add(dir.write("root/A/B/y.mp3", "2"), "A", "", "B", 2000);
        const FileTree tree = treeOf(dir.str());
        CopyExOptions options;
        options.choice = {dir.file("root"), LAYOUT_ARTIST_ALBUM, std::string(loadString(408)),
                          std::string(loadString(408)), std::string(loadString(408)), false};
        options.deleteSource = move;
        NullProgress progress;
        CopyExSummary s;
        const auto log = runLog([&](const auto& sink) { s = copyOrMoveFiles(rows.rows(), CProjektData(), options, progress, sink); });
        EXPECT_EQ(s.errors, 0);
        EXPECT_TRUE(s.moved.empty());
        // The tree is identical, so no _1 copy was made beside the file and, in the move case,
        // nothing was deleted.
        EXPECT_EQ(treeOf(dir.str()), tree);
        EXPECT_EQ(a->dateiname(), dir.file("root/A/B/x.mp3"));
        EXPECT_EQ(b->dateiname(), dir.file("root/A/B/y.mp3"));
        ASSERT_GE(log.size(), 3u);
        // Each row's log opens with a "Von:" line and then a "Nach:" line, as CopiesMovesAndLogs
        // shows in full, so index 2 holds the first row's outcome.
        EXPECT_EQ(log[1], "Nach: " + dir.file("root/A/B/x.mp3"));
        EXPECT_EQ(log[2], std::string(loadString(439)));
        EXPECT_EQ(log.back(), std::string(loadString(442)));
    }
}

// A row whose file is a FIFO fails at once with a reason; the rows around it are done.
TEST(FileOpsRuns, AFifoRowFailsAtOnceAndTheOthersAreDone)
{
    enum class Run { Copy, ArrangeCopy, ArrangeMove };
    for (const Run run : {Run::Copy, Run::ArrangeCopy, Run::ArrangeMove}) {
        SCOPED_TRACE(static_cast<int>(run));
        TempDir dir;
        Rows rows;
        rows.add(dir.write("q/a.mp3", "1"), "A", "", "B", 2000);
        ASSERT_EQ(::mkfifo(dir.file("q/fifo.mp3").c_str(), 0644), 0);
        rows.add(dir.file("q/fifo.mp3"), "A", "", "B", 2000);
        rows.add(dir.write("q/c.mp3", "3"), "A", "", "B", 2000);
        // The run happens inside boundedChild and reports back through its exit code: 0 only if
        // the FIFO is the one failed row and has a reason.
        const int code = rhtest::boundedChild([&] {
            NullProgress progress;
            std::vector<FailedFile> failed;
            if (run == Run::Copy) {
                AudioCopySettings settings;
                settings.target = dir.file("ziel");
                settings.keepFolders = false;
                failed = copyAudioFiles(rows.rows(), CProjektData(), settings, false, progress).failed;
            } else {
                CopyExOptions options;
                options.choice = {dir.file("root"), LAYOUT_ARTIST_ALBUM, std::string(loadString(408)),
                                  std::string(loadString(408)), std::string(loadString(408)), false};
                options.deleteSource = run == Run::ArrangeMove;
                failed = copyOrMoveFiles(rows.rows(), CProjektData(), options, progress, [](const std::string&) {}).failed;
            }
            const bool fifoListed = failed.size() == 1 && failed[0].path == dir.file("q/fifo.mp3") && !failed[0].reason.empty();
            return fifoListed ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        // A flat copy writes into ziel, while both arrange runs use the layout folder root/A/B.
        const std::string folder = dir.file(run == Run::Copy ? "ziel" : "root/A/B");
        EXPECT_EQ(readFile(folder + "/a.mp3"), "1");
        EXPECT_EQ(readFile(folder + "/c.mp3"), "3");
        // The rows on either side of the FIFO arrived with their content, and no file was made for
        // the FIFO.
        EXPECT_FALSE(fs::exists(folder + "/fifo.mp3"));
    }
}

TEST(TagRenameRun, RenamesRecordsAndNeverReplaces)
{
    TempDir dir;
    Rows rows;
    CListData* a = rows.add(dir.write("x.mp3", "1"), "A", "B");
    // Same tags as the first row, hence the same new name. The first row takes the name, so this
    // one fails, keeps its path and keeps its list date.
    CListData* clash = rows.add(dir.write("y.mp3", "2"), "A", "B");       // the same new name
    CListData* same = rows.add(dir.write("A - C.mp3", "3"), "A", "C");    // already named so
    CListData* gone = rows.add(dir.file("missing.mp3"), "M", "N");
    // The slash in the artist becomes "_", and the title ".." becomes "_".
    CListData* slash = rows.add(dir.write("z.mp3", "4"), "AC/DC", "..");
    const DateTime before = clash->dateListe();
    NullProgress progress;
    std::vector<RenameRow> seen;
    const RenameSummary s = renameFromTags(rows.rows(), CProjektData(), {"%artist% - %title%", false}, progress,
                                           [&seen](const RenameRow& r) { seen.push_back(r); });

    EXPECT_EQ(s.renamed, 2);
    ASSERT_EQ(s.failed.size(), 2u);
    EXPECT_EQ(s.failed[0].path, dir.file("y.mp3"));
    EXPECT_EQ(s.failed[1].path, dir.file("missing.mp3"));
    EXPECT_EQ(a->dateiname(), dir.file("A - B.mp3"));
    EXPECT_EQ(clash->dateiname(), dir.file("y.mp3"));
    EXPECT_EQ(clash->dateListe(), before);
    EXPECT_EQ(same->dateiname(), dir.file("A - C.mp3"));
    EXPECT_EQ(gone->dateiname(), dir.file("missing.mp3"));
    EXPECT_EQ(slash->dateiname(), dir.file("AC_DC - _.mp3"));
    // Four files remain: A - B.mp3, y.mp3, A - C.mp3 and AC_DC - _.mp3, with no copies.
    EXPECT_EQ(treeOf(dir.str()).size(), 4u);
    EXPECT_EQ(readFile(dir.file("A - B.mp3")), "1");
    EXPECT_EQ(readFile(dir.file("y.mp3")), "2");
    // The row callback is called once per row, five times in all; the row that was already named
    // so is reported as Unchanged.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[2].state, RenameRow::State::Unchanged);
}

TEST(TagRenameRun, TrialChangesNothingAndSeesItsOwnClashes)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("x.mp3", "1"), "A", "B");
    rows.add(dir.write("y.mp3", "2"), "A", "B");
    rows.add(dir.write("A - B.mp3", "3"), "Q", "R"); // frees the name, but only after the first two
    const FileTree tree = treeOf(dir.str());
    NullProgress progress;
    const RenameSummary s = renameFromTags(rows.rows(), CProjektData(), {"%artist% - %title%", true}, progress);
    // A trial renames nothing, neither on disk nor in the records.
    EXPECT_EQ(treeOf(dir.str()), tree);
    EXPECT_EQ(rows.rows()[0]->dateiname(), dir.file("x.mp3"));
    // the real run would fail on the first two (the name is taken until the third row) and rename the third
    EXPECT_EQ(s.renamed, 1);
    EXPECT_EQ(s.failed.size(), 2u);
}

TEST(TagRenameRun, EmptyOverlongAndFolderNamesAreRefusedWithTheirReason)
{
    struct Case {
        const char* file;
        std::string artist;
        const char* album;
        NameProblem problem;
    };
    // %album% is filled before %title% (empty here), so ".%title%" becomes "."
    const Case cases[] = {
        {"x.mp3", "", "", NameProblem::Empty},
        {"y.mp3", std::string(300, 'a'), "", NameProblem::TooLong},
        {"z.mp3", "", ".%title%", NameProblem::DotName},
        {"ohne-endung", "", ".%title%", NameProblem::DotName},
        {"auch-ohne", "", "..%title%", NameProblem::DotName},
        {"leer-ohne", "", "", NameProblem::Empty},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Rows rows;
        rows.add(dir.write(c.file, "1"), c.artist, "", c.album);
        NullProgress progress;
        // The pattern joins album, artist and title with nothing between them, so the values alone
        // decide the name.
        const RenameSummary s = renameFromTags(rows.rows(), CProjektData(), {"%album%%artist%%title%", false}, progress);
        ASSERT_EQ(s.failed.size(), 1u) << c.file;
        EXPECT_EQ(s.failed[0].reason, nameProblemText(c.problem)) << c.file;
        // Each refused row leaves its file alone and keeps its recorded path.
        EXPECT_EQ(treeOf(dir.str()).size(), 1u) << c.file;
        EXPECT_EQ(rows.rows()[0]->dateiname(), dir.file(c.file));
    }
    EXPECT_NE(nameProblemText(NameProblem::DotName), nameProblemText(NameProblem::Separator));
}

TEST(TagRenameRun, ABackslashTypedIntoThePatternIsRefusedOneInTheOldNameIsKept)
{
    TempDir dir;
    Rows rows;
    // A file whose own name contains a backslash sits next to a folder AC that holds DC.mp3, so
    // the two paths must not be confused.
    const std::string acdc = dir.write("AC\\DC.mp3", "backslash");
    dir.write("AC/DC.mp3", "ordner");
    rows.add(acdc, "A", "B");
    NullProgress progress;
    const FileTree before = treeOf(dir.str());
    // A backslash typed into the pattern makes the row fail, and the tree stays as it was.
    const RenameSummary refused = renameFromTags(rows.rows(), CProjektData(), {"%artist%\\%title%", false}, progress);
    EXPECT_EQ(refused.failed.size(), 1u);
    EXPECT_EQ(treeOf(dir.str()), before);

    // An old name with a backslash renames normally; the file in folder AC is left untouched.
    const RenameSummary s = renameFromTags(rows.rows(), CProjektData(), {"%artist% - %title%", false}, progress);
    EXPECT_EQ(s.renamed, 1);
    EXPECT_EQ(readFile(dir.file("A - B.mp3")), "backslash");
    EXPECT_EQ(readFile(dir.file("AC/DC.mp3")), "ordner");
    EXPECT_FALSE(fs::exists(acdc));
}

TEST(AudioCopyRun, KeepsFoldersOrCopiesFlatWithNumbers)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("musik/rock/a.mp3", "rock"), "", "");
    rows.add(dir.write("musik/pop/a.mp3", "pop"), "", "");
    rows.add(dir.write("musik/pop/b.mp3", "b"), "", "");
    NullProgress progress;

    AudioCopySettings keep;
    keep.target = dir.file("ziel");
    // prepareCopyTarget returns an empty optional when the target is ready.
    ASSERT_FALSE(prepareCopyTarget(keep.target, false));
    std::vector<std::string> log = runLog([&](const auto& sink) {
        EXPECT_TRUE(copyAudioFiles(rows.rows(), CProjektData(), keep, false, progress, {sink, {}}).failed.empty());
    });
    EXPECT_EQ(log, std::vector<std::string> {std::string(loadString(436))});
    // Folders are kept by appending the source's full path below the target, so target +
    // /…/musik/rock/a.mp3.
    EXPECT_EQ(readFile(keep.target + dir.file("musik/rock/a.mp3")), "rock");
    EXPECT_EQ(readFile(keep.target + dir.file("musik/pop/a.mp3")), "pop");

    AudioCopySettings flat;
    flat.target = dir.file("flach");
    flat.keepFolders = false;
    flat.numbered = true;
    // Numbers start at 9 with two digits: 09_a, then 10_a, which is already taken and becomes
    // 10_a_1, then 11_b. The number goes up by one per row even when a name is bumped.
    flat.startNumber = 9;
    flat.digits = 2;
    ASSERT_FALSE(prepareCopyTarget(flat.target, false));
    dir.write("flach/10_a.mp3", "taken");
    log = runLog([&](const auto& sink) { copyAudioFiles(rows.rows(), CProjektData(), flat, false, progress, {sink, {}}); });
    EXPECT_EQ(readFile(dir.file("flach/09_a.mp3")), "rock");
    EXPECT_EQ(readFile(dir.file("flach/10_a.mp3")), "taken");
    EXPECT_EQ(readFile(dir.file("flach/10_a_1.mp3")), "pop");
    EXPECT_EQ(readFile(dir.file("flach/11_b.mp3")), "b");
    // Two lines are logged, and the first reports the bumped name.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], tr(435, dir.file("flach/10_a_1.mp3")));
}

TEST(AudioCopyRun, StoredPathOutsideTheTargetAndCancel)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("a.mp3", "a"), "", "");
    // The many ".." climb out of the target once the stored path is appended, so the row fails
    // instead of being written outside.
    const std::string outside = dir.file("x/../../../../../../../../../../b.mp3");
    rows.add(outside, "", "");
    rows.add(dir.write("c.mp3", "c"), "", "");
    AudioCopySettings keep;
    keep.target = dir.file("ziel");
    CancelAfter progress(1);
    const auto lines = runLog([&](const auto& sink) {
        const AudioCopySummary s = copyAudioFiles(rows.rows(), CProjektData(), keep, false, progress, {sink, {}});
        EXPECT_TRUE(s.cancelled);
        ASSERT_EQ(s.failed.size(), 1u);
        EXPECT_EQ(s.failed[0].path, outside);
        EXPECT_EQ(s.copied, 1);
    });
    EXPECT_EQ(lines.back(), std::string(loadString(437)));
    // After the cancel, the third row is never copied.
    EXPECT_FALSE(fs::exists(keep.target + dir.file("c.mp3")));
}

TEST(AudioCopyRun, TrialLeavesTheTreeAlone)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("a/s.mp3", "1"), "", "");
    rows.add(dir.write("b/s.mp3", "2"), "", "");
    const FileTree tree = treeOf(dir.str());
    AudioCopySettings flat;
    flat.target = dir.file("ziel");
    flat.keepFolders = false;
    NullProgress progress;
    std::vector<std::string> targets;
    AudioCopyReport report;
    report.copied = [&targets](const std::string&, const std::string& t) { targets.push_back(t); };
    ASSERT_FALSE(prepareCopyTarget(flat.target, true));
    copyAudioFiles(rows.rows(), CProjektData(), flat, true, progress, report);
    EXPECT_EQ(treeOf(dir.str()), tree);
    // Nothing is written, yet the second s.mp3 is reported as s_1.mp3, so the trial keeps track of
    // the names it has handed out.
    EXPECT_EQ(targets, (std::vector<std::string> {dir.file("ziel/s.mp3"), dir.file("ziel/s_1.mp3")}));
}

TEST(CopyExRunTest, CopiesMovesAndLogs)
{
    TempDir dir;
    Rows rows;
    CListData* a = rows.add(dir.write("q/1/x.mp3", "one"), "Hans Albers", "", "Album", 1950);
    CListData* b = rows.add(dir.write("q/2/x.mp3", "two"), "Hans Albers", "", "Album", 1950);
    CListData* gone = rows.add(dir.file("q/3/none.mp3"), "C", "", "");
    CopyExOptions options;
    // The trailing "/ " of the root is trimmed, and the last true asks for swapped names, hence
    // "Albers, Hans".
    options.choice = {dir.file("root") + "/ ", LAYOUT_ARTIST_YEAR_ALBUM, std::string(loadString(408)),
                      std::string(loadString(408)), std::string(loadString(408)), true};
    options.deleteSource = true;
    NullProgress progress;
    CopyExSummary s;
    const auto log = runLog([&](const auto& sink) { s = copyOrMoveFiles(rows.rows(), CProjektData(), options, progress, sink); });

    const std::string target = dir.file("root/Albers, Hans/1950 Album/x.mp3");
    const std::string second = dir.file("root/Albers, Hans/1950 Album/x_1.mp3");
    EXPECT_EQ(readFile(target), "one");
    EXPECT_EQ(readFile(second), "two");
    EXPECT_EQ(a->dateiname(), target); // the row stays, with its new path
    EXPECT_EQ(b->dateiname(), second);
    // The missing file's row keeps its old path.
    EXPECT_EQ(gone->dateiname(), dir.file("q/3/none.mp3"));
    // q/1 held only the moved file and no longer exists afterwards.
    EXPECT_FALSE(fs::exists(dir.file("q/1")));
    // Only rows that were really moved are listed, in row order.
    EXPECT_EQ(s.moved, (std::vector<CListData*> {a, b}));
    EXPECT_EQ(s.errors, 1);
    // Each row logs "Von:", "Nach:", an outcome and a blank line. The second row's outcome carries
    // a note because its name got _1, and the missing file gets a different outcome and counts as
    // the one error. A closing line with the error count ends the log.
    const std::vector<std::string> expected {
        "Von: " + dir.file("q/1/x.mp3"), "Nach: " + target, std::string(loadString(439)), "",
        "Von: " + dir.file("q/2/x.mp3"), "Nach: " + second,
        std::string(loadString(439)) + "   (" + std::string(loadString(452)) + ")", "",
        "Von: " + dir.file("q/3/none.mp3"), "Nach: " + dir.file("root/C/none.mp3"),
        std::string(loadString(440)) + " - " + std::string(loadString(448)), "",
        tr(443, 1)};
    EXPECT_EQ(log, expected);
}

TEST(CopyExRunTest, TestRunTouchesNothing)
{
    TempDir dir;
    Rows rows;
    rows.add(dir.write("q/x.mp3", "one"), "A", "", "B", 2000);
    rows.add(dir.write("r/x.mp3", "two"), "A", "", "B", 2000);
    const FileTree tree = treeOf(dir.str());
    CopyExOptions options;
    options.choice = {dir.file("root"), LAYOUT_ARTIST_ALBUM, std::string(loadString(408)), std::string(loadString(408)),
                      std::string(loadString(408)), false};
    options.deleteSource = true;
    options.trial = true;
    NullProgress progress;
    const auto log = runLog([&](const auto& sink) {
        EXPECT_EQ(copyOrMoveFiles(rows.rows(), CProjektData(), options, progress, sink).errors, 0);
    });
    EXPECT_EQ(treeOf(dir.str()), tree);
    EXPECT_EQ(log.back(), std::string(loadString(447)));
    EXPECT_EQ(log[2], std::string(loadString(439))); // both report the same name, without the note
    EXPECT_EQ(log[6], std::string(loadString(439)));
    // A root of blanks only gives a problem.
    EXPECT_TRUE(checkCopyExRoot("  ").has_value());
}
