#pragma once
// The German manual pages rillenhof-cli(1) and rillenhof(1) in roff, made from the same
// tables as the help texts (CliHelp.h, CommandDocs.h, core/app/DesktopHelp.h), so the
// manual cannot tell another story than --help. The build writes them with
// `rillenhof-cli manpage rillenhof-cli|rillenhof`.
#include <string>

namespace rhcli {

std::string cliManPage();
std::string desktopManPage();

} // namespace rhcli
