// rillenhof-cli: the scripting face of the catalogue.
#include "core/base/ProgramVersion.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void printHelp()
{
    std::printf(
        "Aufruf: rillenhof-cli <Befehl> [Argumente]\n"
        "\n"
        "Befehle:\n"
        "  --help       diese Hilfe\n"
        "  --version    Programmversion\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        printHelp();
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        printHelp();
        return 0;
    }
    if (cmd == "--version" || cmd == "version") {
        std::printf("rillenhof-cli %s\n", rh::programVersionText().c_str());
        return 0;
    }
    std::fprintf(stderr, "rillenhof-cli: unbekannter Befehl \"%s\" (siehe --help)\n", cmd.c_str());
    return 2;
}
