#pragma once
// The desktop program's command line: at most one project file to open after start-up.
#include <string>
#include <vector>

namespace rh {

struct CommandLine {
    std::string projectFile;           // absolute path, empty when none was given
    std::vector<std::string> ignored;  // further arguments and unknown options, for a warning
};

// `args` without the program name (Qt's own options already taken out). A relative path is
// made absolute against `workingDir`, so that it can be handed to a running program.
// "--" ends the options; a "file://" URL is taken as its local path.
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& workingDir);

} // namespace rh
