// rillenhof-cli manpage rillenhof-cli|rillenhof: prints a German manual page in roff
// (ManPage.h); the build installs both.
#include "cli/Command.h"
#include "cli/ManPage.h"

#include <cstdio>

namespace {

int runManpage(const rhcli::Args& args)
{
    if (args.size() != 1 || (args[0] != "rillenhof-cli" && args[0] != "rillenhof"))
        return rhcli::fail("Aufruf: rillenhof-cli manpage rillenhof-cli|rillenhof");
    const std::string page = args[0] == "rillenhof" ? rhcli::desktopManPage() : rhcli::cliManPage();
    std::fwrite(page.data(), 1, page.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const rhcli::Registration reg {"manpage", "manpage rillenhof-cli|rillenhof",
                               "Handbuchseite (roff) des Befehlszeilenprogramms oder des Programms ausgeben", &runManpage};

} // namespace
