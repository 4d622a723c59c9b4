// rillenhof-cli settings: the settings file from the command line.
#include "support/RunProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using rhtest::runCli;

namespace {

// The CLI finds its settings through XDG_CONFIG_HOME; every test gets a folder of its own.
class SettingsCli : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, and SetUp points XDG_CONFIG_HOME at it, so runs
    // never share a settings file.
    rhtest::TempDir dir;
    // This is the file the CLI is expected to use: the XDG folder plus "Rillenhof/Rillenhof.ini".
    // PathGetAndSet checks that "settings path" prints exactly this.
    std::string ini = dir.file("Rillenhof/Rillenhof.ini");
    // The last argument 1 overwrites any value already in the environment. PathGetAndSet depends
    // on the CLI seeing this folder rather than the user's own.
    void SetUp() override { setenv("XDG_CONFIG_HOME", dir.str().c_str(), 1); }
};

} // namespace

TEST_F(SettingsCli, PathGetAndSet)
{
    const auto path = runCli({"settings", "path"});
    EXPECT_EQ(path.exitCode, 0);
    EXPECT_EQ(path.out, ini + "\n");

    // Missing keys give their defaults; unknown missing keys are an error.
    EXPECT_EQ(runCli({"settings", "get", "BildReduktion", "Qualitaet"}).out, "80\n");
    // The section and key are matched regardless of case, and the table default of Sort/SortNr1 is
    // printed as "-1".
    EXPECT_EQ(runCli({"settings", "get", "sort", "sortnr1"}).out, "-1\n");
    // Foo/Bar is neither in the file nor in the table, so there is no default to fall back on:
    // exit code 1 and a message on stderr.
    const auto unknown = runCli({"settings", "get", "Foo", "Bar"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("nicht gesetzt"), std::string::npos);

    EXPECT_EQ(runCli({"settings", "set", "BildReduktion", "Qualitaet", "65"}).exitCode, 0);
    EXPECT_EQ(runCli({"settings", "set", "CB_Genre", "{X}", "Krautrock"}).exitCode, 0);
    EXPECT_EQ(runCli({"settings", "get", "bildreduktion", "QUALITAET"}).out, "65\n");
    // Only keys that were set get written, not defaults. Sections follow in the order they were
    // first written, with a blank line between them.
    EXPECT_EQ(rhtest::readFile(ini), "[BildReduktion]\nQualitaet=65\n\n[CB_Genre]\n{X}=Krautrock\n");
}

TEST_F(SettingsCli, RejectsBadInput)
{
    // Debug/Debug holds an integer, so "ja" is refused before anything is written, and the file
    // stays empty.
    const auto notANumber = runCli({"settings", "set", "Debug", "Debug", "ja"});
    EXPECT_EQ(notANumber.exitCode, 1);
    EXPECT_NE(notANumber.err.find("ganze Zahl"), std::string::npos);
    EXPECT_EQ(rhtest::readFile(ini), "");

    // A get with only a section, or "settings" with no subcommand, is a usage error.
    EXPECT_EQ(runCli({"settings", "get", "Debug"}).exitCode, 1);
    EXPECT_EQ(runCli({"settings"}).exitCode, 1);
}

TEST_F(SettingsCli, UnwritableFileIsReported)
{
    // A plain file named "Rillenhof" stands where the settings folder would be, so the folder
    // cannot be made and the set must fail.
    dir.write("Rillenhof", "eine Datei, wo der Ordner sein sollte");
    const auto r = runCli({"settings", "set", "Debug", "Debug", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("kann nicht geschrieben werden"), std::string::npos);
}
