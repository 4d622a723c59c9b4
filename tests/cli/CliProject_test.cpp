// rillenhof-cli info and list, run as a separate program on project files made here.
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/ProjectWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

extern char** environ;

namespace {

// Exit code −1 stands for a spawn that failed or a child that did not exit normally.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class CliProject : public ::testing::Test {
protected:
    // Starts the built CLI with the arguments, its standard output and error sent to two files in
    // the temp dir, waits for it and reads both files back.
    CliRun run(std::vector<std::string> args)
    {
        args.insert(args.begin(), RILLENHOF_CLI);
        std::vector<char*> argv;
        // data() gives writable pointers into the strings, which live until the spawn is done.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string out = m_dir.file("stdout.txt");
        const std::string err = m_dir.file("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Every run reuses the same two files; O_TRUNC removes the previous run's output.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        CliRun result;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = rhtest::readFile(out);
        result.err = rhtest::readFile(err);
        return result;
    }

    // Two records and two substitutions.
    std::string sampleProject()
    {
        // A Windows path, non-ASCII text and a comment with CR LF and a tab test how list turns
        // values into cells.
        CListData a("C:\\Musik\\Rock\\Lied.mp3");
        a.setTitel("Grüße");
        a.setInterpret("Dvořák");
        a.m_nDateigroesse = 1234567;
        // 3725 seconds, which list shows as 01:02:05.
        a.m_nLaenge = 3725;
        a.setKommentar("Zeile 1\r\nZeile\t2");
        CListData b("/home/a/b.wav");
        b.setTitel("Zwei");
        b.m_nBitRate = 128;
        b.m_bVBR = 1;
        std::vector<CListData*> records {&a, &b};
        CProjektData params;
        // One active and one inactive substitution, which info shows as "aktiv" and "inaktiv".
        params.add("C:\\Musik", "/home/a/Musik", true);
        params.add("D:\\", "/media/d", false);
        rh::NullProgress progress;
        const std::string path = m_dir.file("projekt.rhof");
        // No record is stored as marked.
        EXPECT_TRUE(rh::saveProjectFile(path, params, records, {}, progress).ok);
        return path;
    }

    // Rows are split at line ends and cells at tabs; getline drops an empty last cell, so a line
    // ending in a tab gets it back ("a\t" → "a", "").
    static std::vector<std::vector<std::string>> table(const std::string& text)
    {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            rows.emplace_back();
            std::string cell;
            std::istringstream cells(line);
            while (std::getline(cells, cell, '\t'))
                rows.back().push_back(cell);
            if (!line.empty() && line.back() == '\t')
                rows.back().push_back("");
        }
        return rows;
    }

    rhtest::TempDir m_dir;
};

TEST_F(CliProject, InfoShowsVersionCountAndSubstitutions)
{
    const CliRun r = run({"info", sampleProject()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Version: 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Datensätze: 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Verzeichnisersetzungen: 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("aktiv   \"C:\\Musik\" -> \"/home/a/Musik\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("inaktiv \"D:\\\" -> \"/media/d\""), std::string::npos) << r.out;
}

TEST_F(CliProject, ListShowsEveryColumnButTheIconByDefault)
{
    const CliRun r = run({"list", sampleProject()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = table(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out; // the comment's line break does not split its row
    // 28 cells: every column but the icon.
    ASSERT_EQ(rows[0].size(), 28u);
    EXPECT_EQ(rows[0][0], "Titel");
    EXPECT_EQ(rows[0][9], "Dateigröße (Bytes)");
    EXPECT_EQ(rows[0][27], "CO-Interpret");
    ASSERT_EQ(rows[1].size(), 28u);
    EXPECT_EQ(rows[1][0], "Grüße");
    EXPECT_EQ(rows[1][1], "Dvořák");
    // The CR LF becomes two spaces and the tab one, so the comment stays in one cell of one row.
    EXPECT_EQ(rows[1][6], "Zeile 1  Zeile 2");
    EXPECT_EQ(rows[1][8], "Lied.mp3");
    // Sizes carry dots as thousands separators.
    EXPECT_EQ(rows[1][9], "1.234.567");
    EXPECT_EQ(rows[1][15], "01:02:05");
    EXPECT_EQ(rows[1][19], "C:\\Musik\\Rock\\");
    // Bit rate and the VBR flag share one cell.
    EXPECT_EQ(rows[2][12], "128 (VBR)");
}

TEST_F(CliProject, ListWithChosenColumns)
{
    // Column numbers count from the icon column 0, whose header is "*" and whose cells are empty
    // here; 1 is Titel, so the default list's cell i is column i + 1 (9 → Dateiname, default cell
    // 8).
    const CliRun r = run({"list", sampleProject(), "--columns", "9,1,0,13"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Dateiname\tTitel\t*\tBit-Rate (kbit/s)\n"
                     "Lied.mp3\tGrüße\t\t\n"
                     "b.wav\tZwei\t\t128 (VBR)\n");
}

TEST_F(CliProject, ErrorsGoToStderrWithANonZeroExitCode)
{
    const std::string project = sampleProject();
    // The explicit length keeps the zero byte; a valid version line followed by these bytes must
    // be reported as damaged.
    const std::string damaged = m_dir.write("kaputt.rhof", std::string("2\r\n\xFF\xFF\x03\x00", 7));
    // Column 29 is one past the end: the icon and the 28 default columns are numbers 0 to 28.
    const struct {
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {{"list", m_dir.file("fehlt.rhof")}, "kann nicht geöffnet werden"},
        {{"info", m_dir.file("fehlt.rhof")}, "nicht vorhanden"},
        {{"info", damaged}, "beschädigt"},
        {{"list", damaged}, "beschädigt"},
        {{"list", m_dir.write("alt.rhof", "0\r\n")}, "Falsche Projektversion"},
        {{"list", project, "--columns", "1,29"}, "Ungültige Spalte \"29\""},
        {{"list", project, "--columns", "1,,2"}, "Ungültige Spalte \"\""},
        {{"list", project, "--columns", "x"}, "Ungültige Spalte \"x\""},
        {{"list", project, "--columns"}, "Aufruf"},
        {{"list"}, "Aufruf"},
        {{"info"}, "Aufruf"},
    };
    // Every case must fail, name its error on stderr and print nothing on stdout.
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_NE(r.exitCode, 0) << c.text;
        EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.text;
    }
}

} // namespace
