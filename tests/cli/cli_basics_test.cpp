/*
 * Checks rillenhof-cli at its top level: --help prints the usage heading and ends with 0,
 * --version prints exactly one line of four comma-separated numbers, and an unknown command ends
 * with 2 and says so on stderr.
 */
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <regex>

using rhtest::runCli;

TEST(Cli, HelpVersionAndUnknownCommands)
{
    const auto help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Aufruf: rillenhof-cli"), std::string::npos);

    const auto version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(std::regex_search(version.out, std::regex(R"(^rillenhof-cli \d+,\d+,\d+,\d+\n$)"))) << version.out;

    const auto unknown = runCli({"gibtsnicht"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unbekannter Befehl"), std::string::npos);
}
