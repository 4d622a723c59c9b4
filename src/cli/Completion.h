#pragma once
// The bash completion of rillenhof-cli, made from the command table and the descriptions
// (CommandDocs.h): commands, the options of each command, .rhof files where a project is
// expected, folders where a folder is, column numbers with their names (shown as "3:album",
// inserted as "3"). The build writes it with `rillenhof-cli completion bash`.
#include <string>

namespace rhcli {

std::string bashCompletion();

} // namespace rhcli
