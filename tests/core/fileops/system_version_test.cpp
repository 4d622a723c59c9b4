/*
 * Checks how a display name is built from os-release text and a kernel string. PRETTY_NAME is
 * preferred, otherwise NAME and VERSION are joined. Quotes and escaped quotes are removed, and
 * comment lines and lines without "=" are ignored. The kernel is appended in brackets unless it is
 * empty, and "Linux" stands in when no name is found.
 */
#include "core/fileops/SystemVersion.h"

#include <gtest/gtest.h>

TEST(SystemVersion, NameFromOsReleaseAndKernel)
{
    const struct {
        const char* osRelease;
        const char* kernel;
        const char* text;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n", "6.1.0-18-amd64",
         "Debian GNU/Linux 12 (bookworm) [Kernel 6.1.0-18-amd64]"},
        {"# comment\nNAME=Fedora\nVERSION='40 (Workstation)'\n", "6.8.5", "Fedora 40 (Workstation) [Kernel 6.8.5]"},
        {"NAME=Arch\n", "", "Arch"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "5.4", "Say \"hi\" [Kernel 5.4]"},
        {"", "", "Linux"},
        {"garbage without equals\n", "6.1", "Linux [Kernel 6.1]"},
    };
    for (const auto& c : cases) {
        const rh::SystemVersion v = rh::systemVersionFrom(c.osRelease, c.kernel);
        EXPECT_EQ(v.text, c.text);
        // Every input, even an empty one, yields the later-system code.
        EXPECT_EQ(v.code, rh::SYSTEM_CODE_LATER);
    }
}

TEST(SystemVersion, TheRunningSystemIsALaterSystem)
{
    const rh::SystemVersion v = rh::systemVersion();
    EXPECT_EQ(v.code, rh::SYSTEM_CODE_LATER);
    // The running system must report a kernel, so the bracketed kernel part is expected in its
    // text.
    EXPECT_NE(v.text.find("[Kernel "), std::string::npos) << v.text;
}
