// rillenhof-cli info DATEI.rhof: file version, number of records and the directory
// substitutions of a project; with --json as one JSON object.
#include "cli/CliProject.h"
#include "cli/CliHelp.h"
#include "cli/Command.h"
#include "cli/JsonWriter.h"

#include <cstdio>

namespace {

// Builds one object with keys datei, version, datensaetze and verzeichnisersetzungen, and passes
// on the result of json.print() as the exit code.
int printJson(const std::string& path, const rh::ProjectReadResult& project)
{
    const CProjektData& params = project.params;
    rhcli::JsonWriter json;
    json.beginObject().key("datei").path(path).key("version").number(int64_t {project.version});
    json.key("datensaetze").number(static_cast<int64_t>(project.records.size()));
    json.key("verzeichnisersetzungen").beginArray();
    // Each substitution becomes an object aktiv, alt, neu, in index order. The entries of
    // m_listAlt and m_listNeu that share an index form one pair, so both lists must hold at least
    // count() entries.
    for (size_t i = 0; i < params.count(); ++i) {
        json.beginObject().key("aktiv").boolean(params.isActive(i));
        json.key("alt").path(params.m_listAlt[i]).key("neu").path(params.m_listNeu[i]).endObject();
    }
    json.endArray().endObject();
    return json.print();
}

int runInfo(const rhcli::Args& given)
{
    rhcli::Args args = given;
    // The arguments are copied so that takeFlag can work on a changeable list. Afterwards exactly
    // the project path must remain: "info P.rhof --json" leaves one argument.
    const bool asJson = rhcli::takeFlag("info", args, "--json");
    if (args.size() != 1)
        return rhcli::fail("Aufruf: rillenhof-cli info DATEI.rhof [--json]");
    const auto project = rhcli::readProjectOrReport(args[0]);
    // An empty result ends with exit code 1 and prints nothing further here.
    if (!project)
        return 1;
    if (asJson)
        return printJson(args[0], *project);
    const CProjektData& params = project->params;
    std::printf("Datei: %s\n", args[0].c_str());
    std::printf("Version: %d\n", project->version);
    std::printf("Datensätze: %zu\n", project->records.size());
    std::printf("Verzeichnisersetzungen: %zu\n", params.count());
    // "aktiv" is padded to the width of "inaktiv" so that the quoted paths line up.
    for (size_t i = 0; i < params.count(); ++i)
        std::printf("  %s \"%s\" -> \"%s\"\n", params.isActive(i) ? "aktiv  " : "inaktiv",
                    params.m_listAlt[i].c_str(), params.m_listNeu[i].c_str());
    return 0;
}

const rhcli::Registration reg {"info", "info DATEI.rhof [--json]", "Version, Anzahl der Datensätze und Verzeichnisersetzungen",
                               &runInfo};

} // namespace
