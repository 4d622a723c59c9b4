// rillenhof-cli: the scripting face of the catalogue. The commands register themselves
// (see Command.h); this file only dispatches.
#include "cli/Command.h"
#include "core/base/MemoryPolicy.h"
#include "core/base/ProgramVersion.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void printHelp()
{
    std::printf("Aufruf: rillenhof-cli <Befehl> [Argumente]\n\nBefehle:\n");
    auto list = rhcli::commands();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return std::string(a.name) < b.name; });
    for (const auto& c : list)
        std::printf("  %-40s %s\n", c.usage, c.summary);
    std::printf("  %-40s %s\n", "--help", "diese Hilfe");
    std::printf("  %-40s %s\n", "--version", "Programmversion");
}

} // namespace

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    if (argc < 2) {
        printHelp();
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp();
        return 0;
    }
    if (name == "--version" || name == "version") {
        std::printf("rillenhof-cli %s\n", rh::programVersionText().c_str());
        return 0;
    }
    for (const auto& c : rhcli::commands()) {
        if (name == c.name)
            return c.run(rhcli::Args(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "rillenhof-cli: unbekannter Befehl \"%s\" (siehe --help)\n", name.c_str());
    return 2;
}
