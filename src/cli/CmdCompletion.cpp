// rillenhof-cli completion bash: prints the bash completion script (Completion.h); the
// package installs it, a user without the package can source it from ~/.bashrc.
#include "cli/Command.h"
#include "cli/Completion.h"

#include <cstdio>

namespace {

int runCompletion(const rhcli::Args& args)
{
    if (args.size() != 1 || args[0] != "bash")
        return rhcli::fail("Aufruf: rillenhof-cli completion bash");
    const std::string script = rhcli::bashCompletion();
    std::fwrite(script.data(), 1, script.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const rhcli::Registration reg {"completion", "completion bash", "Skript für die Vervollständigung in der Bash ausgeben",
                               &runCompletion};

} // namespace
