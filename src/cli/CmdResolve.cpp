// rillenhof-cli resolve DATEI.rhof PFAD: the path as the program opens it, after the
// project's directory substitution and made native.
#include "cli/CliProject.h"
#include "cli/Command.h"

#include "core/catalogue/DirectorySubstitution.h"

#include <cstdio>

namespace {

int runResolve(const rhcli::Args& args)
{
    if (args.size() != 2)
        return rhcli::fail("Aufruf: rillenhof-cli resolve DATEI.rhof PFAD");
    const auto project = rhcli::readProjectOrReport(args[0]);
    if (!project)
        return 1;
    std::printf("%s\n", resolveAudioPath(project->params, args[1]).c_str());
    return 0;
}

const rhcli::Registration reg {"resolve", "resolve DATEI.rhof PFAD",
                               "Pfad nach den Verzeichnisersetzungen des Projekts", &runResolve};

} // namespace
