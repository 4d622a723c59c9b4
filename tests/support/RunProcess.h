#pragma once
#include <string>
#include <vector>

namespace rhtest {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with an argument vector (no shell) and collects its output.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);

// Runs the built rillenhof-cli.
ProcessResult runCli(const std::vector<std::string>& args);

} // namespace rhtest
