// How the commands that change a project save it: -o never replaces a file that is not the
// project without --ueberschreiben; a command that changes nothing leaves the file as it was;
// a project another program saved while a command ran is never overwritten.
#include "CliProjectFile.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectReader.h"
#include "support/AudioFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using rhtest::readFile;
using rhtest::runCli;
using V = std::vector<std::string>;

namespace {

// The bytes and the identity of a file: a command that leaves it alone keeps both.
struct FileState {
    std::string bytes;
    ino_t inode = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileState&) const = default;

    static FileState of(const std::string& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return {readFile(path), st.st_ino, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
};

class ProjectSaveCli : public ::testing::Test {
protected:
    ProjectSaveCli()
    {
        std::vector<CListData> records;
        for (const auto& [file, title, genre] : {std::tuple {"a.mp3", "Alpha", "Jazz"}, {"b.mp3", "Beta", "Jazz"},
                                                 {"c.mp3", "Gamma", "Pop"}}) {
            CListData& r = records.emplace_back(m_dir.write(std::string("musik/") + file, "kein MP3"));
            r.setTitel(title);
            r.setGenre(genre);
        }
        // One row stored hidden: reading makes every row visible again, so a save of the
        // unchanged project would not give back the same bytes.
        records[1].setVisible(false);
        rhtest::writeProjectFile(project(), records, {2});
    }
    std::string project() const { return m_dir.file("p.rhof"); }
    V with(V args, const V& more) const
    {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    rhtest::TempDir m_dir;
};

// Every command that takes -o: an existing file that is not the project is refused (exit 1,
// German reason) and stays, as does the project; --ueberschreiben replaces it.
TEST_F(ProjectSaveCli, OutputOfEveryCommandKeepsAnExistingFileWithoutUeberschreiben)
{
    const std::string lines = m_dir.write("titel.txt", "Eins\nZwei\nDrei\n");
    const V commands[] = {
        {"group", project(), "--setze-album", "Neu"},
        {"replace", project(), "--suchen", "Jazz", "--durch", "Soul", "--felder", "genre"},
        {"import-column", project(), "--datei", lines, "--spalte", "titel"},
        {"renumber", project()},
        {"shuffle", project(), "--schluessel", "4"},
        {"marks", project(), "--setzen"},
        {"sort", project(), "--key", "1:ab"},
        {"dedupe", project()},
        {"rename", project(), "--muster", "%title%"},
        {"arrange", project(), "--wurzel", m_dir.file("sammlung")},
        {"write-tags", project(), "--felder", "titel"},
        {"write-lyrics", project(), "--entfernen"},
    };
    fs::create_directories(m_dir.file("sammlung"));
    const FileState projectBefore = FileState::of(project());
    for (const V& command : commands) {
        const std::string song = m_dir.write("song.mp3", "die Bytes eines MP3");
        const auto refused = runCli(with(command, {"-o", song}));
        EXPECT_EQ(refused.exitCode, 1) << command[0] << ": " << refused.err;
        EXPECT_NE(refused.err.find("bereits vorhanden (--ueberschreiben ersetzt sie)"), std::string::npos)
            << command[0] << ": " << refused.err;
        EXPECT_EQ(readFile(song), "die Bytes eines MP3") << command[0];
        EXPECT_EQ(FileState::of(project()), projectBefore) << command[0];
        EXPECT_TRUE(fs::exists(m_dir.file("musik/a.mp3"))) << command[0];
    }
    const std::string song = m_dir.write("song.mp3", "die Bytes eines MP3");
    const auto replaced = runCli({"sort", project(), "--key", "1:ab", "-o", song, "--ueberschreiben"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(rhtest::listedColumn(song, "1"), (V {"Gamma", "Beta", "Alpha"}));
    EXPECT_EQ(FileState::of(project()), projectBefore);

    // The project itself, however it is spelled, is no other file.
    const auto itself = runCli({"sort", project(), "--key", "1:ab", "-o", m_dir.file("./musik/../p.rhof")});
    EXPECT_EQ(itself.exitCode, 0) << itself.err;
    EXPECT_EQ(rhtest::listedColumn(project(), "1"), (V {"Gamma", "Beta", "Alpha"}));
}

// A command with nothing to change leaves the project file alone: the same bytes, not even
// written again. A command that changes something still saves.
TEST_F(ProjectSaveCli, CommandThatChangesNothingLeavesTheFileAsItWas)
{
    const std::string same = m_dir.write("titel.txt", "Alpha\nBeta\nGamma\n");
    const V nothing[] = {
        {"replace", project(), "--suchen", "Jazz", "--durch", "Jazz", "--felder", "genre"},
        {"replace", project(), "--suchen", "Rock", "--durch", "Pop", "--felder", "alle"},
        {"group", project(), "--setze-genre", "Jazz", "--genre", "jazz"},
        {"group", project()},
        {"import-column", project(), "--datei", same, "--spalte", "titel"},
        {"marks", project(), "--entfernen"},
        {"sort", project(), "--key", "1"},
        {"dedupe", project()},
        {"rename", project(), "--muster", "%title%", "--titel", "nichts-passt"},
        {"write-tags", project(), "--felder", "titel", "--titel", "nichts-passt"},
    };
    const FileState before = FileState::of(project());
    for (const V& command : nothing) {
        const auto r = runCli(command);
        EXPECT_EQ(r.exitCode, 0) << command[0] << ": " << r.err;
        EXPECT_TRUE(FileState::of(project()) == before) << command[0] << " " << command.back();
    }
    const auto changed = runCli({"replace", project(), "--suchen", "Jazz", "--durch", "Soul", "--felder", "genre"});
    EXPECT_EQ(changed.out, "Anzahl der modifizierten Zeilen = 2\n");
    EXPECT_NE(FileState::of(project()), before);
    EXPECT_EQ(rhtest::listedColumn(project(), "4"), (V {"Soul", "Soul", "Pop"}));

    // The second of two equal runs finds nothing left to do.
    for (const V& twice : {V {"renumber", project(), "--erste", "5"}, V {"marks", project(), "--setzen"},
                           V {"sort", project(), "--key", "1:ab"}}) {
        ASSERT_EQ(runCli(twice).exitCode, 0) << twice[0];
        const FileState done = FileState::of(project());
        EXPECT_EQ(runCli(twice).exitCode, 0) << twice[0];
        EXPECT_TRUE(FileState::of(project()) == done) << twice[0];
    }
}

// Another program saves the project while write-tags works on the files (its reader workers
// wait here until that save is done): write-tags does not throw the other save away; its own
// result goes to a new file beside the project, it says so and ends with 3.
TEST(ProjectConflictCli, SaveOfAnotherProgramMeanwhileIsKeptAndTheResultGoesBeside)
{
    rhtest::TempDir dir;
    const std::string mp3 = rhtest::makeMp3(dir, "lied.mp3", {"-b", "64"}, 0.3);
    const std::string project = dir.file("p.rhof");
    std::vector<CListData> records;
    records.emplace_back(mp3).setTitel("Neuer Titel");
    rhtest::writeProjectFile(project, records);
    const std::string realReader = (fs::path(RILLENHOF_CLI).parent_path() / "rillenhof-reader").string();
    const std::string reader = dir.write("wartender-leser",
                                         "#!/bin/sh\n"
                                         "touch '" + dir.file("gestartet") + "'\n"
                                         "while [ ! -e '" + dir.file("weiter") + "' ]; do sleep 0.02; done\n"
                                         "exec '" + realReader + "' \"$@\"\n");
    ::chmod(reader.c_str(), 0755);

    auto writing = std::async(std::launch::async, [&] {
        return rhtest::runProcess("/usr/bin/env", {"RILLENHOF_READER=" + reader, RILLENHOF_CLI, "write-tags", project,
                                                   "--felder", "titel"});
    });
    for (int i = 0; i < 1500 && !fs::exists(dir.file("gestartet")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(dir.file("gestartet")));
    const auto other = runCli({"group", project, "--setze-kommentar", "von nebenan"});
    EXPECT_EQ(other.exitCode, 0) << other.err;
    const std::string otherSave = readFile(project);
    dir.write("weiter", "");
    const auto r = writing.get();

    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(readFile(project), otherSave);
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("p (Rillenhof-Konflikt "))
            beside.push_back(entry.path().string());
    ASSERT_EQ(beside.size(), 1u) << r.err;
    EXPECT_TRUE(beside[0].ends_with(").rhof")) << beside[0];
    EXPECT_NE(r.err.find("anderen Programm gespeichert"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(beside[0]), std::string::npos) << r.err;
    EXPECT_EQ(rhtest::listedColumn(project, "7"), V {"von nebenan"});
    EXPECT_EQ(rhtest::listedColumn(beside[0], "1"), V {"Neuer Titel"});
    EXPECT_EQ(rhtest::listedColumn(beside[0], "7"), V {""});
}

} // namespace
