// rillenhof-cli rename, copy and arrange on real folders: trial runs change nothing, real
// runs never replace a file, and the project follows its files.
#include "core/base/StringTable.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectWriter.h"
#include "support/FileTree.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rhtest::fileTreeOf;
using rhtest::readFile;
using rhtest::runCli;

namespace {

struct Song {
    std::string file; // below the music folder
    std::string artist;
    std::string title;
    std::string album;
    int year;
};

// Each test gets its own TempDir. make() writes the songs and the project there, and m_contentOf
// keeps the bytes of each file under its full path as first written, so later checks can find
// where a file went by its content.
class FileOpsCli : public ::testing::Test {
protected:
    // Writes the files (each with its own content) and a project listing them in this order.
    void make(const std::vector<Song>& songs)
    {
        std::vector<CListData> records;
        records.reserve(songs.size());
        for (const Song& s : songs) {
            // Each file gets content built from its own relative name, so every file differs from
            // every other and a moved or copied file can be recognised by its bytes alone.
            const std::string path = m_dir.write("musik/" + s.file, "inhalt von " + s.file);
            CListData& r = records.emplace_back(path);
            r.setInterpret(s.artist);
            r.setTitel(s.title);
            r.setAlbum(s.album);
            r.m_nJahr = s.year;
            // The content is read back from disk rather than taken from the string, so later
            // comparisons use exactly the bytes the file holds.
            m_contentOf[path] = readFile(path);
        }
        // The pointers are taken only after the loop, once every record is in place;
        // saveProjectFile reads the rows through them and writes them in this order.
        std::vector<CListData*> pointers;
        for (CListData& r : records)
            pointers.push_back(&r);
        rh::NullProgress progress;
        // A fatal assertion in a helper returns only from make, not from the test, so a failed
        // save shows up here and the test body still runs.
        ASSERT_TRUE(rh::saveProjectFile(project(), CProjektData {}, pointers, {}, progress).ok);
    }

    std::string project() const { return m_dir.file("p.rhof"); }
    std::string music(const std::string& rel = {}) const { return m_dir.file("musik/" + rel); }

    // The paths `list` shows, in project order.
    std::vector<std::string> listedPaths() const
    {
        // Column 20 is the folder and column 9 the file name. The folder is printed first and the
        // two are split by a tab.
        const rhtest::ProcessResult r = runCli({"list", project(), "--columns", "20,9"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> paths;
        std::istringstream lines(r.out);
        std::string line;
        std::getline(lines, line); // header
        while (std::getline(lines, line))
            paths.push_back(line.substr(0, line.find('\t')) + line.substr(line.find('\t') + 1));
        return paths;
    }

    // Every file the project names exists, and the file contents are those the tree had before
    // (a file moved keeps its bytes; none was replaced or lost).
    void expectProjectFollowsItsFiles(size_t filesBefore)
    {
        // A multiset compares contents regardless of where the files now lie, while still counting
        // each file once.
        std::multiset<std::string> contents;
        for (const std::string& path : listedPaths()) {
            EXPECT_TRUE(fs::is_regular_file(path)) << path;
            contents.insert(readFile(path));
        }
        std::multiset<std::string> expected;
        for (const auto& [path, content] : m_contentOf)
            expected.insert(content);
        EXPECT_EQ(contents, expected);
        // Counts the .mp3 files anywhere under the temp folder, so a copy left behind or a file
        // lost changes the number. The project file is not counted.
        size_t files = 0;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.path()))
            files += e.is_regular_file() && e.path().extension() == ".mp3";
        EXPECT_EQ(files, filesBefore);
    }

    rhtest::TempDir m_dir;
    // The key is the full path the file had when make wrote it, which is how tests look up a
    // file's original bytes after it has moved.
    std::map<std::string, std::string> m_contentOf;
};

// Splits output into lines. A trailing newline gives no empty last entry, so the expected vectors
// list only real lines.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST_F(FileOpsCli, RenameTrialThenRealRun)
{
    // x1 and x2 both render to "A - B.mp3", so only the first can take that name. In the third
    // row, the slash in "AC/DC" and the title ".." both come out with "_" in the file name.
    make({{"x1.mp3", "A", "B", "", 2000}, {"x2.mp3", "A", "B", "", 2000}, {"sub/y.mp3", "AC/DC", "..", "", 1990}});
    const rhtest::FileTree before = fileTreeOf(m_dir.str());

    const std::vector<std::string> args {"rename", project(), "--muster", "%artist% - %title%"};
    std::vector<std::string> trialArgs = args;
    trialArgs.push_back("--probelauf");
    const rhtest::ProcessResult trial = runCli(trialArgs);
    // The trial also ends with 3, the same code as the real run, because x2 cannot be renamed in
    // either.
    EXPECT_EQ(trial.exitCode, 3) << trial.err;
    // The tree before the trial includes p.rhof, so this also proves the trial leaves the project
    // file untouched.
    EXPECT_EQ(fileTreeOf(m_dir.str()), before); // the project file included

    const rhtest::ProcessResult real = runCli(args);
    EXPECT_EQ(real.exitCode, 3) << real.err;
    EXPECT_EQ(real.out, trial.out);
    // x2 is missing from stdout because it was skipped. It is reported on stderr instead, as the
    // next two checks show.
    EXPECT_EQ(linesOf(real.out), (std::vector<std::string> {music("x1.mp3") + " -> " + music("A - B.mp3"),
                                                            music("sub/y.mp3") + " -> " + music("sub/AC_DC - _.mp3")}));
    EXPECT_NE(real.err.find(std::string(rh::loadString(337))), std::string::npos);
    EXPECT_NE(real.err.find(music("x2.mp3")), std::string::npos);
    // The rows keep their project order, and only the two renamed rows point at new paths.
    EXPECT_EQ(listedPaths(), (std::vector<std::string> {music("A - B.mp3"), music("x2.mp3"), music("sub/AC_DC - _.mp3")}));
    EXPECT_EQ(readFile(music("A - B.mp3")), m_contentOf[music("x1.mp3")]);
    // Three .mp3 files before and after: the rename moved files but neither added nor removed one.
    expectProjectFollowsItsFiles(3);
}

TEST_F(FileOpsCli, RenameOnlyTheRowsInScope)
{
    make({{"x1.mp3", "A", "B", "", 2000}, {"x2.mp3", "C", "D", "", 2000}});
    // --zeilen counts rows from 1, so "2" limits the rename to the second row ("D").
    const rhtest::ProcessResult r = runCli({"rename", project(), "--muster", "%title%", "--zeilen", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(listedPaths(), (std::vector<std::string> {music("x1.mp3"), music("D.mp3")}));
}

TEST_F(FileOpsCli, CopyFlatWithNumbersAndTrial)
{
    // Both files are named s.mp3. --flach puts them into one folder, and the number prefix keeps
    // them apart.
    make({{"a/s.mp3", "A", "B", "", 2000}, {"b/s.mp3", "C", "D", "", 2000}});
    const std::string target = m_dir.file("ziel");
    const rhtest::FileTree before = fileTreeOf(m_dir.str());
    const rhtest::ProcessResult trial =
        runCli({"copy", project(), "--ziel", target, "--flach", "--nummer", "9", "--stellen", "2", "--probelauf"});
    EXPECT_EQ(trial.exitCode, 0) << trial.err;
    // The unchanged tree shows the trial did not even create the "ziel" folder.
    EXPECT_EQ(fileTreeOf(m_dir.str()), before);

    const rhtest::ProcessResult real = runCli({"copy", project(), "--ziel", target, "--flach", "--nummer", "9", "--stellen", "2"});
    EXPECT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(real.out, trial.out);
    EXPECT_EQ(readFile(target + "/09_s.mp3"), m_contentOf[music("a/s.mp3")]);
    EXPECT_EQ(readFile(target + "/10_s.mp3"), m_contentOf[music("b/s.mp3")]);

    // Again: the names are taken, so the copies get "_1" and nothing is replaced.
    const rhtest::ProcessResult again = runCli({"copy", project(), "--ziel", target, "--flach", "--nummer", "9", "--stellen", "2"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The message with id 435, filled in with the new path, tells on stdout which name the copy
    // got instead.
    EXPECT_NE(again.out.find(rh::tr(435, target + "/09_s_1.mp3")), std::string::npos);
    EXPECT_EQ(readFile(target + "/09_s.mp3"), m_contentOf[music("a/s.mp3")]);
    EXPECT_EQ(readFile(target + "/10_s_1.mp3"), m_contentOf[music("b/s.mp3")]);

    // A width of 12 digits is refused with exit code 1.
    EXPECT_EQ(runCli({"copy", project(), "--ziel", target, "--stellen", "12"}).exitCode, 1);
    // A target made only of spaces is refused with exit code 1.
    EXPECT_EQ(runCli({"copy", project(), "--ziel", "   "}).exitCode, 1);
}

TEST_F(FileOpsCli, ArrangeMovesAndTheProjectFollows)
{
    // The rows cover three cases: album and year, year without album, and album with year -1.
    make({{"q/1.mp3", "Hans Albers", "T1", "Album", 1950},
          {"q/2.mp3", "Hans Albers", "T2", "", 1951},
          {"r/3.mp3", "Cher", "T3", "Best", -1}});
    const std::string root = m_dir.file("sammlung");
    const rhtest::FileTree before = fileTreeOf(m_dir.str());
    // --verschieben moves rather than copies. --vertauschen turns "Hans Albers" into the folder
    // "Albers, Hans", while the one-word "Cher" stays as it is.
    const std::vector<std::string> args {"arrange", project(), "--wurzel", root, "--verschieben", "--vertauschen"};
    std::vector<std::string> trialArgs = args;
    trialArgs.push_back("--probelauf");
    const rhtest::ProcessResult trial = runCli(trialArgs);
    EXPECT_EQ(trial.exitCode, 0) << trial.err;
    EXPECT_EQ(fileTreeOf(m_dir.str()), before);
    EXPECT_NE(trial.out.find(std::string(rh::loadString(447))), std::string::npos);

    const rhtest::ProcessResult real = runCli(args);
    EXPECT_EQ(real.exitCode, 0) << real.err;
    EXPECT_NE(real.out.find(std::string(rh::loadString(442))), std::string::npos);
    // With an album, the folder is "<year> <album>"; a year of -1 leaves just "Best". Without an
    // album, the year goes in front of the file name ("1951 2.mp3").
    EXPECT_EQ(listedPaths(), (std::vector<std::string> {root + "/Albers, Hans/1950 Album/1.mp3",
                                                        root + "/Albers, Hans/1951 2.mp3", root + "/Cher/Best/3.mp3"}));
    // The source folders q and r, left empty by the move, are gone as well.
    EXPECT_FALSE(fs::exists(music("q")));
    EXPECT_FALSE(fs::exists(music("r")));
    expectProjectFollowsItsFiles(3);

    // Once more for the rows with an album (without one, the year goes before the name once
    // more): every file already is its own target, so each is done where it is (no "_1").
    const rhtest::FileTree arranged = fileTreeOf(root);
    std::vector<std::string> againArgs = args;
    againArgs.insert(againArgs.end(), {"--zeilen", "1,3"});
    const rhtest::ProcessResult again = runCli(againArgs);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(fileTreeOf(root), arranged);
    EXPECT_EQ(listedPaths(), (std::vector<std::string> {root + "/Albers, Hans/1950 Album/1.mp3",
                                                        root + "/Albers, Hans/1951 2.mp3", root + "/Cher/Best/3.mp3"}));
}

TEST_F(FileOpsCli, ArrangeCopiesWithRemovedArtist)
{
    make({{"q/1.mp3", "A", "T1", "Alb", 2001}});
    const std::string root = m_dir.file("sammlung");
    // The arrange structure is "album", and the folder artist is set to the text of message 409.
    // This puts the file at root/Alb/1.mp3, with no artist folder.
    const rhtest::ProcessResult r = runCli({"arrange", project(), "--wurzel", root, "--struktur", "album",
                                            "--ordner-interpret", std::string(rh::loadString(409))});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readFile(root + "/Alb/1.mp3"), m_contentOf[music("q/1.mp3")]);
    EXPECT_EQ(listedPaths(), std::vector<std::string> {music("q/1.mp3")}); // a copy leaves the row alone
    // --papierkorb together with arrange is refused with exit code 1.
    EXPECT_EQ(runCli({"arrange", project(), "--wurzel", root, "--papierkorb"}).exitCode, 1);
    // Without --wurzel, arrange is refused with exit code 1.
    EXPECT_EQ(runCli({"arrange", project(), "--struktur", "album"}).exitCode, 1);
    EXPECT_EQ(runCli({"arrange", project(), "--wurzel", root, "--jahr", "1999"}).exitCode, 1); // gone, not a filter
}

// --interpret narrows the rows as in search; the artist of the folders is --ordner-interpret.
TEST_F(FileOpsCli, ArrangeFiltersRowsLikeEveryCommandAndChoosesFoldersByItsOwnOptions)
{
    make({{"q/1.mp3", "Schlager Sepp", "T1", "Alb", 2001},
          {"q/2.mp3", "Rocker", "T2", "Alb", 2002},
          {"q/3.mp3", "Schlager Sepp", "T3", "Zwei", 2003}});
    const std::string root = m_dir.file("sammlung");
    // "schlager" in lower case matches the artist "Schlager Sepp". --ordner-album puts both
    // selected rows into one "Sammlung" folder, even though their albums differ ("Alb", "Zwei").
    const rhtest::ProcessResult r = runCli({"arrange", project(), "--wurzel", root, "--struktur", "album",
                                            "--verschieben", "--interpret", "schlager", "--ordner-album", "Sammlung"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The "Rocker" row lies outside the filter, so neither its row nor its file moves.
    EXPECT_EQ(listedPaths(), (std::vector<std::string> {root + "/Schlager Sepp/Sammlung/1.mp3", music("q/2.mp3"),
                                                        root + "/Schlager Sepp/Sammlung/3.mp3"}));
    EXPECT_EQ(readFile(music("q/2.mp3")), m_contentOf[music("q/2.mp3")]);
}
