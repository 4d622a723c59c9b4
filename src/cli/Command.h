#pragma once
// Commands of rillenhof-cli. Each command lives in its own file and registers itself:
//
//   static rhcli::Registration reg{"info", "info DATEI.rhof", "Projektdaten anzeigen", &runInfo};
//
// run() gets the arguments after the command name and returns the exit code.
#include <string>
#include <vector>

namespace rhcli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;   // e.g. "list DATEI.rhof [--columns LISTE]"
    const char* summary; // one German line for --help
    int (*run)(const Args& args);
};

struct Registration {
    Registration(const char* name, const char* usage, const char* summary, int (*run)(const Args&));
};

const std::vector<Command>& commands();

// Prints "rillenhof-cli: <text>" on stderr and returns the exit code for errors (1).
int fail(const std::string& text);

} // namespace rhcli
