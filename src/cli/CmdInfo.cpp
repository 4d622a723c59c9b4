// rillenhof-cli info DATEI.rhof: file version, number of records and the directory
// substitutions of a project.
#include "cli/CliProject.h"
#include "cli/Command.h"

#include <cstdio>

namespace {

int runInfo(const rhcli::Args& args)
{
    if (args.size() != 1)
        return rhcli::fail("Aufruf: rillenhof-cli info DATEI.rhof");
    const auto project = rhcli::readProjectOrReport(args[0]);
    if (!project)
        return 1;
    const CProjektData& params = project->params;
    std::printf("Datei: %s\n", args[0].c_str());
    std::printf("Version: %d\n", project->version);
    std::printf("Datensätze: %zu\n", project->records.size());
    std::printf("Verzeichnisersetzungen: %zu\n", params.count());
    for (size_t i = 0; i < params.count(); ++i)
        std::printf("  %s \"%s\" -> \"%s\"\n", params.isActive(i) ? "aktiv  " : "inaktiv",
                    params.m_listAlt[i].c_str(), params.m_listNeu[i].c_str());
    return 0;
}

const rhcli::Registration reg {"info", "info DATEI.rhof", "Version, Anzahl der Datensätze und Verzeichnisersetzungen",
                               &runInfo};

} // namespace
