// The row scope every project command shares, driven through `search`, which prints it.
#include "cli/CliProjectFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using rhtest::runCli;

// Fixture that writes five rows with a path, title and year into scope.rhof. The rows at indices 1
// and 3, Winterreise and Sommernacht, are stored as marked.
class RowScope : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            const char* path;
            const char* titel;
            int jahr;
        } rows[] = {{"/m/a.mp3", "Sommerlied", 1985}, {"/m/b.wav", "Winterreise", 1827}, {"/m/c.mp3", "Herbstwind", 1999},
                    {"/m/d.mid", "Sommernacht", 2004}, {"/m/e.mp3", "Frühling", 1970}};
        std::vector<CListData> records;
        for (const auto& row : rows) {
            CListData& r = records.emplace_back(row.path);
            r.setTitel(row.titel);
            r.m_nJahr = row.jahr;
        }
        rhtest::writeProjectFile(m_path, records, {1, 3}); // Winterreise and Sommernacht marked
    }

    // Prints only column 1, the title, so tableLines gives the titles of the selected rows in
    // their order.
    rhtest::ProcessResult search(std::vector<std::string> scope) const
    {
        std::vector<std::string> args {"search", m_path, "--columns", "1"};
        args.insert(args.end(), scope.begin(), scope.end());
        return runCli(args);
    }

    rhtest::TempDir m_dir;
    std::string m_path = m_dir.file("scope.rhof");
};

TEST_F(RowScope, NarrowsBySearchThenMarksThenPositions)
{
    using V = std::vector<std::string>;
    // Each case pairs the scope options with the titles expected from them. For example, "--sort
    // 1:ab" sorts by title in descending order: Winterreise, Sommernacht, Sommerlied, Herbstwind,
    // Frühling. Then "--zeilen 1-2" picks the first two. In the last case the inverted search
    // leaves Winterreise, Herbstwind and Frühling, and --markierte keeps only Winterreise.
    const struct {
        V scope;
        V titles;
    } cases[] = {
        {{}, {"Sommerlied", "Winterreise", "Herbstwind", "Sommernacht", "Frühling"}},
        {{"--markierte"}, {"Winterreise", "Sommernacht"}},
        {{"--zeilen", "2,4-5"}, {"Winterreise", "Sommernacht", "Frühling"}},
        {{"--zeilen", "4-5,1,4"}, {"Sommerlied", "Sommernacht", "Frühling"}}, // ascending, each once
        {{"--zeilen", "1", "--zeilen", "3"}, {"Sommerlied", "Herbstwind"}},
        {{"--titel", "sommer", "--zeilen", "2"}, {"Sommernacht"}},               // positions after the search
        {{"--suche-titel", "sommer"}, {"Sommerlied", "Sommernacht"}},            // the prefixed form
        {{"--sort", "1:ab", "--zeilen", "1-2"}, {"Winterreise", "Sommernacht"}}, // positions after the sort
        {{"--jahr-von", "1980", "--markierte"}, {"Sommernacht"}},
        {{"--markierte", "--zeilen", "2"}, {"Sommernacht"}},
        {{"--suche-umdrehen", "--titel", "sommer", "--markierte"}, {"Winterreise"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.scope));
        EXPECT_EQ(rhtest::tableLines(search(c.scope)), c.titles);
    }
}

TEST_F(RowScope, BadScopeIsRefusedWithAReason)
{
    // Each bad scope must end with exit code 1, a reason on stderr and nothing on stdout.
    // Positions count within the narrowed range: after --markierte only two rows remain, so row 3
    // does not exist.
    const struct {
        std::vector<std::string> scope;
        std::string message;
    } cases[] = {
        {{"--zeilen", "0"}, "Ungültige Zeilenangabe \"0\""},
        {{"--zeilen", "3-2"}, "Ungültige Zeilenangabe"},
        {{"--zeilen", "1,,2"}, "Ungültige Zeilenangabe"},
        {{"--zeilen", "x"}, "Ungültige Zeilenangabe"},
        {{"--zeilen"}, "--zeilen braucht"},
        {{"--zeilen", "4-6"}, "Die Zeile 6 gibt es nicht: der Bereich hat 5 Zeile(n)."},
        {{"--markierte", "--zeilen", "3"}, "Die Zeile 3 gibt es nicht: der Bereich hat 2 Zeile(n)."},
        {{"--suche-gibtsnicht", "x"}, "Unbekannte Suchoption \"--suche-gibtsnicht\""},
        {{"--titel"}, "Die Option --titel braucht einen Wert."},
        {{"--suche-typen", "aac"}, "Ungültige Dateitypen \"aac\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.scope));
        const auto r = search(c.scope);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

} // namespace
