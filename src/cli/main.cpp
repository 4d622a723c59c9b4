// rillenhof-cli: the scripting face of the catalogue. The commands register themselves
// (see Command.h); this file only dispatches.
#include "cli/CliHelp.h"
#include "cli/Command.h"
#include "cli/ProgressLine.h"
#include "core/base/MemoryPolicy.h"
#include "core/base/ProgramVersion.h"

#include <cstdio>
#include <string>

namespace {

void print(const std::string& text)
{
    // Written as raw bytes, so "%" in the help text is not read as a format and no newline is
    // added.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

int main(int argc, char** argv)
{
    rh::keepFreedMemoryForReuse();
    // Without a command, the overview help goes to stdout and the exit code is 2.
    if (argc < 2) {
        print(rhcli::overviewHelp());
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        // "help NAME" prints that command's help; an unknown name goes to stderr with exit code 2.
        if (argc > 2) {
            const rhcli::Command* command = rhcli::findCommand(argv[2]);
            if (!command) {
                std::fprintf(stderr, "rillenhof-cli: unbekannter Befehl \"%s\" (siehe --help)\n", argv[2]);
                return 2;
            }
            print(rhcli::commandHelp(*command));
        } else {
            print(rhcli::overviewHelp());
        }
        return 0;
    }
    if (name == "--version" || name == "version") {
        std::printf("rillenhof-cli %s\n", rh::programVersionText().c_str());
        return 0;
    }
    if (const rhcli::Command* command = rhcli::findCommand(name)) {
        // The command sees only the arguments after its name.
        rhcli::Args args(argv + 2, argv + argc);
        // When takeFlag finds --help among the command's arguments, the command prints its help
        // and does not run.
        if (rhcli::takeFlag(name, args, "--help")) {
            print(rhcli::commandHelp(*command));
            return 0;
        }
        // The quiet state is set before run, so the command's progress line already follows it.
        rhcli::ProgressLine::setQuiet(rhcli::takeFlag(name, args, rhcli::quietOptionDoc().name));
        return command->run(args);
    }
    // A name that is neither a built-in word nor a registered command ends with exit code 2.
    std::fprintf(stderr, "rillenhof-cli: unbekannter Befehl \"%s\" (siehe --help)\n", name.c_str());
    return 2;
}
