// File names that a Windows-minded program would mistake: "AC\DC.mp3" beside the folder "AC"
// with "DC.mp3" in it, names differing only in case, a Latin-1 name. Every command must touch
// exactly the file its row was read from; the disk is checked directly, the tags by mutagen.
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjectReader.h"
#include "support/AudioFixtures.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using rhtest::readFile;
using rhtest::runCli;

namespace {

// The title an independent reader finds in a file's ID3v2 tag.
std::string titleByMutagen(const std::string& path)
{
    const auto r = rhtest::runProcess(
        "/usr/bin/python3",
        {"-c", "import sys\nfrom mutagen.id3 import ID3\nprint(ID3(sys.argv[1])['TIT2'].text[0], end='')", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

class PathsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string mp3 = rhtest::makeMp3(m_dir, "vorlage.mp3", {"-b", "64"}, 0.3);
        fs::create_directories(music("AC"));
        for (const auto& [name, title] : m_songs) {
            fs::copy_file(mp3, music(name));
            rhtest::tagWithMutagen(music(name), 3, {"TIT2=" + title});
            m_before[name] = readFile(music(name));
        }
        fs::remove(mp3);
    }

    std::string music(const std::string& name = {}) const { return m_dir.file("musik/" + name); }
    std::string project() const { return m_dir.file("p.rhof"); }

    // The stored paths of the project, read with the program's own reader.
    std::multiset<std::string> storedPaths() const
    {
        rh::NullProgress progress;
        const auto read = rh::readProjectFile(project(), {}, progress);
        EXPECT_TRUE(read.ok()) << read.message;
        std::multiset<std::string> paths;
        for (const auto& r : read.records)
            paths.insert(std::string(r->dateiname()));
        return paths;
    }

    std::multiset<std::string> allSongPaths() const
    {
        std::multiset<std::string> paths;
        for (const auto& [name, title] : m_songs)
            paths.insert(music(name));
        return paths;
    }

    // name below the music folder -> title
    const std::map<std::string, std::string> m_songs {
        {"AC\\DC.mp3", "Eins"}, {"AC/DC.mp3", "Zwei"},     {"M\xFCsik.mp3", "Drei"},
        {"Song.mp3", "Vier"},   {"song.mp3", "Fuenf"},     {"SONG.MP3", "Sechs"},
    };
    rhtest::TempDir m_dir;
    std::map<std::string, std::string> m_before; // name -> bytes
};

} // namespace

TEST_F(PathsCli, ScannedNamesSurviveTheProjectAndOnlyNewAndDedupeKeepEveryFile)
{
    const auto scan = runCli({"scan", music(), "-o", project(), "--typen", "mp3"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_EQ(storedPaths(), allSongPaths());

    // A second scan of only the new files finds none and loses none.
    const auto again = runCli({"scan", music(), "-o", project(), "--typen", "mp3", "--nur-neue"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("0 neu"), std::string::npos) << again.out;
    EXPECT_EQ(storedPaths(), allSongPaths());

    // Without --nur-neue the same scan would add the files again: dedupe takes exactly those.
    ASSERT_EQ(runCli({"scan", music(), "-o", project(), "--typen", "mp3"}).exitCode, 0);
    const auto dedupe = runCli({"dedupe", project()});
    ASSERT_EQ(dedupe.exitCode, 0) << dedupe.err;
    EXPECT_EQ(dedupe.out, "0 doppelte Zeile(n) entfernt, 6 bleiben.\n");
    EXPECT_EQ(storedPaths(), allSongPaths());
}

TEST_F(PathsCli, WriteTagsCopyRenameAndPlaylistTouchExactlyTheRowsFile)
{
    ASSERT_EQ(runCli({"scan", music(), "-o", project(), "--typen", "mp3"}).exitCode, 0);

    // The row of AC\DC.mp3 gets a new title and writes it into its own file only.
    ASSERT_EQ(runCli({"replace", project(), "--suchen", "Eins", "--durch", "Neu", "--felder", "titel"}).exitCode, 0);
    const auto write = runCli({"write-tags", project(), "--felder", "titel"});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(titleByMutagen(music("AC\\DC.mp3")), "Neu");
    for (const auto& [name, title] : m_songs)
        if (name != "AC\\DC.mp3")
            EXPECT_EQ(titleByMutagen(music(name)), title) << name;
    std::map<std::string, std::string> now;
    for (const auto& [name, title] : m_songs)
        now[name] = readFile(music(name));

    // A flat copy copies six different files under their own names.
    const auto copy = runCli({"copy", project(), "--ziel", m_dir.file("kopie"), "--flach"});
    ASSERT_EQ(copy.exitCode, 0) << copy.err;
    std::map<std::string, std::string> copied;
    for (const auto& e : fs::directory_iterator(m_dir.file("kopie")))
        copied[e.path().filename().string()] = readFile(e.path().string());
    EXPECT_EQ(copied, (std::map<std::string, std::string> {
                          {"AC\\DC.mp3", now["AC\\DC.mp3"]}, {"DC.mp3", now["AC/DC.mp3"]},
                          {"M\xFCsik.mp3", now["M\xFCsik.mp3"]}, {"Song.mp3", now["Song.mp3"]},
                          {"song.mp3", now["song.mp3"]}, {"SONG.MP3", now["SONG.MP3"]}}));

    // The playlist names each file byte for byte.
    const std::string m3u = m_dir.file("liste.m3u");
    ASSERT_EQ(runCli({"m3u", project(), "-o", m3u}).exitCode, 0);
    std::multiset<std::string> lines;
    std::istringstream in(readFile(m3u));
    for (std::string line; std::getline(in, line);)
        lines.insert(line.substr(0, line.size() - 1)); // CR LF
    EXPECT_EQ(lines, allSongPaths());

    // Renaming by title renames each file in its own folder.
    const auto rename = runCli({"rename", project(), "--muster", "%title%"});
    ASSERT_EQ(rename.exitCode, 0) << rename.err;
    std::map<std::string, std::string> renamed;
    for (const auto& e : fs::recursive_directory_iterator(music()))
        if (e.is_regular_file())
            renamed[fs::relative(e.path(), music()).string()] = readFile(e.path().string());
    EXPECT_EQ(renamed, (std::map<std::string, std::string> {
                           {"Neu.mp3", now["AC\\DC.mp3"]}, {"AC/Zwei.mp3", now["AC/DC.mp3"]},
                           {"Drei.mp3", now["M\xFCsik.mp3"]}, {"Vier.mp3", now["Song.mp3"]},
                           {"Fuenf.mp3", now["song.mp3"]}, {"Sechs.MP3", now["SONG.MP3"]}}));
    EXPECT_EQ(storedPaths(), (std::multiset<std::string> {music("Neu.mp3"), music("AC/Zwei.mp3"), music("Drei.mp3"),
                                                          music("Vier.mp3"), music("Fuenf.mp3"), music("Sechs.MP3")}));
}
