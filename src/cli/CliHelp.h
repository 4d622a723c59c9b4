#pragma once
// The help texts of rillenhof-cli, made from the command table (Command.h) and the
// descriptions (CommandDocs.h): the overview of --help and the help of one command
// (`rillenhof-cli help BEFEHL`, `rillenhof-cli BEFEHL --help`).
#include "cli/Command.h"
#include "cli/CommandDocs.h"

#include <string>
#include <string_view>
#include <vector>

namespace rhcli {

// The commands sorted by name.
std::vector<Command> sortedCommands();
const Command* findCommand(std::string_view name);

std::string overviewHelp();
std::string commandHelp(const Command& command);

// The exit codes of every command, as --help and the manual page list them.
struct ExitCodeDoc {
    int code;
    const char* brief;   // a few words for --help
    const char* meaning; // the sentence of the manual page
};
const std::vector<ExitCodeDoc>& exitCodeDocs();

// "  --wurzel ORDNER" or "  --probelauf": the option as the help and the manual name it.
std::string optionSynopsis(const OptionDoc& option);

// Takes `flag` out of `args` where it stands as an option, not as the value of one of the
// command's options (a search text may be "--still"); true when it was there.
bool takeFlag(std::string_view command, Args& args, std::string_view flag);

} // namespace rhcli
