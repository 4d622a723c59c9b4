/*
 * Keeps the command list that static Registration objects fill at start-up, and prints errors with
 * the program prefix.
 */
#include "cli/Command.h"

#include <cstdio>

namespace rhcli {
namespace {

std::vector<Command>& registry()
{
    // Built on first use, so registrations run from other files' static initialisers always find
    // it ready.
    static std::vector<Command> list;
    return list;
}

} // namespace

Registration::Registration(const char* name, const char* usage, const char* summary, int (*run)(const Args&))
{
    registry().push_back({name, usage, summary, run});
}

const std::vector<Command>& commands()
{
    return registry();
}

int fail(const std::string& text)
{
    std::fprintf(stderr, "rillenhof-cli: %s\n", text.c_str());
    return 1;
}

} // namespace rhcli
