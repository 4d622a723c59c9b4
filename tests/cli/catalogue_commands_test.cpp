// The catalogue operations of the list on the command line (refresh, mark-rows, remove, merge,
// sub-project, export-pictures, save-picture), on files made here and read back with `list`.
#include "cli/CliProjectFile.h"
#include "support/AudioFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using rhtest::runCli;
using V = std::vector<std::string>;
namespace fs = std::filesystem;

// Every test starts from the same project p.rhof with three rows made from copies of one MP3 in
// m/, which differ only in their tags; the tests rely on the stored order Bild (a.mp3), Text
// (b.mp3), Nichts (c.mp3), so that --zeilen 1, 2 and 3 name those rows.
class CatalogueCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source file that all three copies come from, so that the rows differ in nothing but
        // the tags written below.
        const std::string mp3 = rhtest::makeMp3(m_dir, "quelle.mp3", {"-b", "64"}, 1.0);
        fs::create_directories(m_dir.file("m"));
        for (const char* name : {"a", "b", "c"}) {
            const std::string path = m_dir.file("m/" + std::string(name) + ".mp3");
            fs::copy_file(mp3, path);
            m_files.push_back(path);
        }
        // Only a.mp3 gets a picture frame and only b.mp3 a lyrics frame, which is what --bilder,
        // --liedtexte, export-pictures and save-picture pick out.
        rhtest::tagWithMutagen(m_files[0], 3, {"TIT2=Bild", "APIC=1"});
        rhtest::tagWithMutagen(m_files[1], 3, {"TIT2=Text", "USLT=la la"});
        rhtest::tagWithMutagen(m_files[2], 3, {"TIT2=Nichts"});
        m_project = m_dir.file("p.rhof");
        // A fatal assertion in SetUp skips the test body, so no test runs on a half-made project.
        const auto r = runCli({"scan", m_dir.file("m"), "-o", m_project, "--typen", "mp3"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The sort fixes the stored order that row numbers and marked() refer to.
        ASSERT_EQ(runCli({"sort", m_project, "--key", "9"}).exitCode, 0);
    }
    // The rows' titles with their stored mark ("M ") in stored order.
    V marked() const
    {
        // With --kennzeichen the mark column comes before the tab; joining it with a space turns
        // "M\tBild" into "M Bild" and an unmarked "\tBild" into " Bild".
        V lines = rhtest::tableLines(runCli({"list", m_project, "--columns", "1", "--kennzeichen"}));
        for (std::string& l : lines)
            l = l.substr(0, l.find('\t')) + " " + l.substr(l.find('\t') + 1);
        return lines;
    }

    rhtest::TempDir m_dir;
    std::vector<std::string> m_files;
    std::string m_project;
};

} // namespace

// Each test of the list marks exactly the rows it finds (within the scope), and the marks are
// stored, so that --markierte takes them next.
TEST_F(CatalogueCommands, MarkRowsStoresTheRowsFound)
{
    // One run of mark-rows: its test options and the marked() lines expected right after it.
    struct Case {
        V options;
        V expected;
    };
    // Moving c.mp3 away leaves row 3 in the project but without its file, which is what --fehlend
    // must find.
    fs::rename(m_files[2], m_dir.file("weg.mp3"));
    // Each run replaces the earlier marks rather than adding to them: after --liedtexte Bild is no
    // longer marked, and the last case, --bilder limited to rows 2-3 where no file has a picture,
    // clears every mark, including Nichts from the case before.
    const Case cases[] = {
        {{"--bilder"}, {"M Bild", " Text", " Nichts"}},
        {{"--liedtexte"}, {" Bild", "M Text", " Nichts"}},
        {{"--fehlend"}, {" Bild", " Text", "M Nichts"}},
        {{"--bilder", "--zeilen", "2-3"}, {" Bild", " Text", " Nichts"}},
    };
    for (const Case& c : cases) {
        V args = {"mark-rows", m_project};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = runCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The first option names the failing case in the message.
        EXPECT_EQ(marked(), c.expected) << c.options[0];
    }
    // A file that cannot be checked is listed: exit 3.
    const auto r = runCli({"mark-rows", m_project, "--geaendert"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(m_dir.file("m/c.mp3")), std::string::npos) << r.err;
    // Without any test option, and with two of them at once, the command is refused with 1.
    EXPECT_EQ(runCli({"mark-rows", m_project}).exitCode, 1);
    EXPECT_EQ(runCli({"mark-rows", m_project, "--bilder", "--liedtexte"}).exitCode, 1);
}

TEST_F(CatalogueCommands, RefreshReadsTheFilesAgain)
{
    // Both b.mp3 and c.mp3 are retagged, but the refresh is limited to row 2, so only Text becomes
    // Neu and row 3 still shows Nichts.
    rhtest::tagWithMutagen(m_files[1], 3, {"TIT2=Neu"});
    rhtest::tagWithMutagen(m_files[2], 3, {"TIT2=Auch neu"});
    auto r = runCli({"refresh", m_project, "--zeilen", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(rhtest::listedColumn(m_project, "1"), (V {"Bild", "Neu", "Nichts"}));
    // With a.mp3 deleted, a full refresh still rereads c.mp3 (Auch neu) and keeps row 1 with its
    // old title, but ends with 3 and names the missing file.
    fs::remove(m_files[0]);
    r = runCli({"refresh", m_project});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(m_files[0]), std::string::npos) << r.err;
    EXPECT_EQ(rhtest::listedColumn(m_project, "1"), (V {"Bild", "Neu", "Auch neu"}));
}

TEST_F(CatalogueCommands, RemoveRowsWithAndWithoutTheirFiles)
{
    // The project's bytes before the trial run, to prove that it writes nothing.
    const std::string before = rhtest::readFile(m_project);
    // The trial run prints one line per file, its path, a tab and where it would go, and touches
    // neither the project nor the file.
    auto r = runCli({"remove", m_project, "--zeilen", "1", "--dateien-loeschen", "--probelauf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, m_files[0] + "\tin den Papierkorb\n");
    EXPECT_EQ(rhtest::readFile(m_project), before);
    EXPECT_TRUE(fs::exists(m_files[0]));

    // Without --dateien-loeschen only the row goes; c.mp3 stays on disk.
    r = runCli({"remove", m_project, "--zeilen", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(m_files[2]));
    // Row 1 is still Bild after row 3 went; this time its file a.mp3 is deleted with it, leaving
    // only Text.
    r = runCli({"remove", m_project, "--zeilen", "1", "--dateien-loeschen"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(m_files[0]));
    // Into the trash of the home (the tests' XDG_DATA_HOME), not gone for good.
    const char* data = std::getenv("XDG_DATA_HOME");
    // The trash is only checked where XDG_DATA_HOME is set.
    if (data)
        EXPECT_TRUE(fs::exists(fs::path(data) / "Trash" / "files" / "a.mp3"));
    EXPECT_EQ(rhtest::listedColumn(m_project, "1"), (V {"Text"}));
    EXPECT_EQ(runCli({"remove", m_project, "--endgueltig"}).exitCode, 1);
}

TEST_F(CatalogueCommands, MergeAndSubProject)
{
    // A bare --name lands in the project's own folder, next to p.rhof.
    auto r = runCli({"sub-project", m_project, "--name", "teil.rhof", "--zeilen", "1-2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string part = m_dir.file("teil.rhof");
    EXPECT_EQ(rhtest::listedColumn(part, "1"), (V {"Bild", "Text"}));
    EXPECT_EQ(runCli({"sub-project", m_project, "--name", "teil.rhof"}).exitCode, 1); // exists
    const std::string before = rhtest::readFile(part);

    // Merging appends the part's rows after the project's own and keeps duplicates: 3 rows plus 2
    // give 5.
    r = runCli({"merge", m_project, part});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(rhtest::listedColumn(m_project, "1"), (V {"Bild", "Text", "Nichts", "Bild", "Text"}));
    // A source that does not exist ends with 3; the part's unchanged bytes show that the earlier
    // merge only read it.
    r = runCli({"merge", m_project, m_dir.file("fehlt.rhof")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(rhtest::readFile(part), before);
}

TEST_F(CatalogueCommands, PicturesIntoFiles)
{
    const std::string folder = m_dir.file("bilder");
    fs::create_directories(folder);
    // The trial run prints source and target, named from the source's stem with .png; only a.mp3
    // has a picture, so there is one line and the folder stays empty.
    auto r = runCli({"export-pictures", m_project, "--ordner", folder, "--probelauf"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, m_files[0] + " -> " + folder + "/a.png\n");
    EXPECT_TRUE(fs::is_empty(folder));
    r = runCli({"export-pictures", m_project, "--ordner", folder});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The file begins with the PNG signature.
    EXPECT_EQ(rhtest::readFile(folder + "/a.png").substr(0, 4), "\x89PNG");
    // The second export finds a.png already there and keeps it.
    r = runCli({"export-pictures", m_project, "--ordner", folder});
    EXPECT_EQ(r.exitCode, 3); // kept without --ueberschreiben

    const std::string cover = m_dir.file("cover.png");
    // Row 2 has no picture, so there is nothing to save.
    EXPECT_EQ(runCli({"save-picture", m_project, "--datei", cover, "--zeilen", "2"}).exitCode, 1); // no picture
    EXPECT_EQ(runCli({"save-picture", m_project, "--datei", cover, "--zeilen", "1"}).exitCode, 0);
    // save-picture writes the same bytes that export-pictures wrote for the same row.
    EXPECT_EQ(rhtest::readFile(cover), rhtest::readFile(folder + "/a.png"));
    // Unlike export-pictures, which ends with 3 when the target exists, a second save to the same
    // cover.png ends with 1.
    EXPECT_EQ(runCli({"save-picture", m_project, "--datei", cover, "--zeilen", "1"}).exitCode, 1);
}
