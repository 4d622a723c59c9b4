// Undo through rillenhof-cli: every file-changing command is undone by "undo" in a new process,
// and every file is byte for byte as before (tags, audio, names, places), the project's rows too.
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

// posix_spawn gets this process's environment, so the spawned CLI sees the XDG_STATE_HOME set in
// SetUp and uses the test's own journal.
extern char** environ;

namespace fs = std::filesystem;
using rhtest::readFile;
using rhtest::runCli;

namespace {

// Relative path -> content ("<dir>" for a folder); no times: an undo puts back bytes and places.
using Contents = std::map<std::string, std::string>;

// A missing folder yields an empty map, and keys are relative to the folder, so two snapshots
// compare by place.
Contents contentsOf(const std::string& folder)
{
    Contents tree;
    if (!fs::exists(folder))
        return tree;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        tree[fs::relative(e.path(), folder).string()] = e.is_directory() ? "<dir>" : readFile(e.path().string());
    return tree;
}

// The paths whose content differs, or that only one side has (the contents are audio: too long to show).
std::string differences(const Contents& actual, const Contents& expected)
{
    std::string out;
    for (const auto& [path, content] : actual)
        if (!expected.contains(path))
            out += "  zusätzlich: " + path + "\n";
        else if (expected.at(path) != content)
            out += "  anders: " + path + "\n";
    for (const auto& [path, content] : expected)
        if (!actual.contains(path))
            out += "  fehlt: " + path + "\n";
    return out;
}

// Without the hidden temporary files a killed writer leaves (the next write into the folder
// removes them).
Contents withoutLeftovers(Contents tree)
{
    // Drops every entry whose file name starts with ".rillenhof-", wherever it lies in the tree.
    std::erase_if(tree, [](const auto& entry) { return fs::path(entry.first).filename().string().starts_with(".rillenhof-"); });
    return tree;
}

// Compares against the empty string, so a failure prints just the list of differing paths, not
// audio bytes.
#define EXPECT_SAME_FILES(actual, expected) EXPECT_EQ(differences(actual, expected), "")

class JournalUndoCli : public ::testing::Test {
public:
    // setenv overwrites any value the caller had, and TearDown puts that value back.
    void SetUp() override
    {
        // A journal of this test's own.
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            m_oldState = old;
        ::setenv("XDG_STATE_HOME", m_dir.file("state").c_str(), 1);
        // One encoded MP3 serves as the audio of all four songs, and each copy gets its own title.
        // The source files are deleted once their bytes are read.
        const std::string mp3 = readFile(rhtest::makeMp3(m_dir, "quelle.mp3", {"-b", "64"}, 1.0));
        fs::remove(m_dir.file("quelle.mp3"));
        fs::remove(m_dir.file("quelle.wav"));
        const std::vector<std::pair<std::string, std::string>> songs = {
            {"A/eins.mp3", "Eins"}, {"A/zwei.mp3", "Zwei"}, {"B/drei.mp3", "Drei"}, {"B/C/vier.mp3", "Vier"}};
        // The folders exist before the songs are written into them.
        fs::create_directories(music() + "/B/C");
        fs::create_directories(music() + "/A");
        fs::create_directories(target()); // the encoder's output folder must exist
        for (const auto& [file, title] : songs) {
            const std::string path = rhtest::mp3WithTitle(m_dir, "musik/" + file, mp3, title);
            rhtest::tagWithMutagen(path, 3, {"TPE1=Künstler " + title, "TALB=Album", "TYER=2001"});
        }
        // scan builds the project from the music folder. The snapshots taken next are the state
        // every undo must bring back.
        const auto scan = runCli({"scan", music(), "-o", project()});
        ASSERT_EQ(scan.exitCode, 0) << scan.err;
        m_before = everything();
        m_rowsBefore = rows();
    }
    // Restores the caller's XDG_STATE_HOME, or unsets it if there was none. An empty old value is
    // also treated as unset.
    void TearDown() override
    {
        if (m_oldState.empty())
            ::unsetenv("XDG_STATE_HOME");
        else
            ::setenv("XDG_STATE_HOME", m_oldState.c_str(), 1);
    }

    std::string music() const { return m_dir.file("musik"); }
    std::string project() const { return m_dir.file("p.rhof"); }
    std::string target() const { return m_dir.file("ziel"); }
    // The music and every folder an operation writes to.
    Contents everything() const
    {
        Contents all;
        for (const std::string& part : {std::string("musik"), std::string("ziel")})
            for (auto& [rel, content] : contentsOf(m_dir.file(part)))
                all[part + "/" + rel] = content;
        return all;
    }
    // Path, title, artist, album, year of every row.
    std::string rows() const
    {
        const auto r = runCli({"list", project(), "--columns", "20,9,1,2,3,6"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    // Undoes the newest change to this project. Extra arguments such as --probelauf are appended.
    rhtest::ProcessResult undo(const std::vector<std::string>& more = {})
    {
        std::vector<std::string> args = {"undo", "--projekt", project()};
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    }
    // Sets an album on every row and then writes all fields to the files, giving a journaled tag
    // write to undo. A failed ASSERT here returns only from this helper.
    void writeWrongAlbum()
    {
        ASSERT_EQ(runCli({"group", project(), "--setze-album", "Falsche Gruppe"}).exitCode, 0);
        const auto w = runCli({"write-tags", project(), "--felder", "alle"});
        ASSERT_EQ(w.exitCode, 0) << w.err;
    }

    rhtest::TempDir m_dir;
    std::string m_oldState;
    Contents m_before;
    std::string m_rowsBefore;
};

// A command name and a function that builds its extra arguments from the fixture, which knows the
// paths in m_dir.
struct Operation {
    const char* name;
    std::function<std::vector<std::string>(const JournalUndoCli&)> args;
};

class EachOperation : public JournalUndoCli, public ::testing::WithParamInterface<int> {};

const std::vector<Operation>& operations()
{
    // Built once. Its four entries match Range(0, 4) below, and the parameter is an index into it.
    static const std::vector<Operation> table = {
        {"rename", [](const JournalUndoCli&) { return std::vector<std::string> {"--muster", "%artist% - %title%"}; }},
        {"arrange",
         [](const JournalUndoCli& t) { return std::vector<std::string> {"--wurzel", t.m_dir.file("ziel"), "--verschieben"}; }},
        {"copy", [](const JournalUndoCli& t) { return std::vector<std::string> {"--ziel", t.m_dir.file("ziel")}; }},
        {"convert",
         [](const JournalUndoCli& t) { return std::vector<std::string> {"--ausgabe", t.m_dir.file("ziel"), "--typ", "cbr"}; }},
    };
    return table;
}

TEST_P(EachOperation, IsUndoneInANewProcessByteForByte)
{
    const Operation& op = operations()[static_cast<size_t>(GetParam())];
    std::vector<std::string> args = {op.name, project()};
    const std::vector<std::string> more = op.args(*this);
    args.insert(args.end(), more.begin(), more.end());
    const auto done = runCli(args);
    ASSERT_EQ(done.exitCode, 0) << op.name << "\n" << done.out << done.err;
    // If the command had changed nothing, restoring the old state would prove nothing, so a change
    // is required first.
    ASSERT_NE(differences(everything(), m_before), "") << op.name;

    const auto listed = runCli({"journal"});
    EXPECT_NE(listed.out.find(project()), std::string::npos) << listed.out;
    const auto undone = undo();
    EXPECT_EQ(undone.exitCode, 0) << op.name << "\n" << undone.out << undone.err;
    EXPECT_SAME_FILES(everything(), m_before) << op.name << "\n" << undone.out;
    EXPECT_EQ(rows(), m_rowsBefore) << op.name;
    // Nothing left to undo of it: a second plain undo finds nothing more.
    EXPECT_EQ(undo().exitCode, 1);
}

// The test name for each case is the command's name instead of its index.
INSTANTIATE_TEST_SUITE_P(Commands, EachOperation, ::testing::Range(0, 4), [](const auto& info) {
    return std::string(operations()[static_cast<size_t>(info.param)].name);
});

TEST_F(JournalUndoCli, TagWriteIsUndoneWithTheRowsReadAgainAndCanBeRedone)
{
    writeWrongAlbum();
    const Contents written = everything();
    ASSERT_NE(differences(written, m_before), "");

    // A trial undo reports success yet leaves every file as the write left it.
    const auto trial = undo({"--probelauf"});
    EXPECT_EQ(trial.exitCode, 0) << trial.err;
    EXPECT_SAME_FILES(everything(), written);

    const auto undone = undo();
    ASSERT_EQ(undone.exitCode, 0) << undone.out << undone.err;
    EXPECT_SAME_FILES(everything(), m_before);
    EXPECT_EQ(rows(), m_rowsBefore); // the album read again from the restored tags

    // The undo is in the journal too: undoing it writes the wrong album again.
    const auto list = runCli({"journal", "--json"});
    // Takes the last "nummer" in the JSON as the newest entry, which is the undo just done. The 10
    // skipped characters are the length of "\"nummer\": ", and the number runs up to the next
    // comma.
    const size_t at = list.out.rfind("\"nummer\": ");
    ASSERT_NE(at, std::string::npos) << list.out;
    const std::string number = list.out.substr(at + 10, list.out.find(',', at) - at - 10);
    // Undoing the undo's own entry by its number puts the written state back.
    const auto redo = runCli({"undo", number});
    EXPECT_EQ(redo.exitCode, 0) << redo.out << redo.err;
    EXPECT_SAME_FILES(everything(), written);
}

TEST_F(JournalUndoCli, AFileChangedByAnotherProgramIsLeftAloneAndListed)
{
    writeWrongAlbum();
    const std::string changed = music() + "/A/zwei.mp3";
    rhtest::tagWithMutagen(changed, 3, {"TIT2=Von Hand geändert"});
    const std::string changedContent = readFile(changed);

    const auto undone = undo();
    // Exit code 3: the other files are restored, while the one changed by hand is listed on stderr
    // with its path, a tab and the reason.
    EXPECT_EQ(undone.exitCode, 3) << undone.out << undone.err;
    EXPECT_NE(undone.err.find(changed + "\tDie Datei wurde seit dieser Änderung verändert"), std::string::npos) << undone.err;
    EXPECT_EQ(readFile(changed), changedContent);
    // The expected state is the original everywhere except the hand-changed file, which keeps its
    // new bytes.
    Contents expected = m_before;
    expected["musik/A/zwei.mp3"] = changedContent;
    EXPECT_SAME_FILES(everything(), expected);
}

// Starts the CLI without waiting for it.
pid_t spawnCli(const std::vector<std::string>& args)
{
    // RILLENHOF_CLI is argv[0] and also the path posix_spawn starts. Each argument's buffer lives
    // in `all` until the spawn is done.
    std::vector<std::string> all = {RILLENHOF_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout and stderr go to /dev/null, so its output is discarded.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // pid stays -1 unless a child is started, and the caller asserts it is positive.
    pid_t pid = -1;
    ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST_F(JournalUndoCli, AnUndoKilledAtAnyMomentLeavesEachFileUndoneOrAsItWasAndASecondUndoFinishes)
{
    writeWrongAlbum();
    const Contents written = everything();
    // A fixed seed makes the kill moments the same on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 6; ++round) {
        const pid_t pid = spawnCli({"undo"});
        ASSERT_GT(pid, 0);
        // Waits between 0 and 59999 microseconds, so the kill may land before, during or after the
        // undo's work.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // No file may be in a half state: each holds either its original bytes or the bytes of the
        // tag write.
        for (const auto& [path, content] : withoutLeftovers(everything()))
            EXPECT_TRUE(content == m_before.at(path) || content == written.at(path)) << path << " in round " << round;
        const auto finish = runCli({"undo"});
        EXPECT_TRUE(finish.exitCode == 0 || finish.exitCode == 1) << finish.out << finish.err; // 1: the killed one finished
        EXPECT_SAME_FILES(withoutLeftovers(everything()), m_before) << "round " << round << "\n" << finish.out;
        // Back to the written state for the next round: redo the write.
        const auto rewrite = runCli({"write-tags", project(), "--felder", "alle"});
        ASSERT_EQ(rewrite.exitCode, 0) << rewrite.err;
        ASSERT_EQ(differences(withoutLeftovers(everything()), written), "");
    }
}

} // namespace
