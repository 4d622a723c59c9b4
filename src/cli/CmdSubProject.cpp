// rillenhof-cli sub-project P.rhof --name TEIL.rhof [--ueberschreiben] [Bereich]: the rows in scope
// (e.g. --markierte) become the sub-project TEIL.rhof: their field "Projektdatei" gets the name and
// the sub-project file is written beside the project, as saving in the program writes it
// ("Speichern von Teilprojekten"); then the project is saved. An existing TEIL.rhof is replaced
// only with --ueberschreiben.
#include "cli/RowsCommand.h"
#include "core/base/Ports.h"
#include "core/base/Text.h"
#include "core/catalogue/ProjectWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kUsage = "Aufruf: rillenhof-cli sub-project P.rhof --name TEIL.rhof [--ueberschreiben] [Bereich]";

int runSubProject(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--name"}, {}))
        return 1;
    const std::string* given = run.args().value("--name");
    if (!given || given->empty() || given->find('/') != std::string::npos)
        return rhcli::fail(kUsage);
    std::string name = *given;
    if (std::filesystem::path(name).extension().empty())
        name += ".RHOF"; // as the program names a sub-project without extension
    const std::string folder = std::filesystem::path(run.args().path).parent_path().string();
    const std::string target = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
    std::error_code ec;
    if (std::filesystem::exists(target, ec)
        && std::find(args.begin(), args.end(), "--ueberschreiben") == args.end())
        return rhcli::fail("Die Datei \"" + target + "\" gibt es schon (--ueberschreiben ersetzt sie).");
    if (!run.open())
        return 1;
    int changed = 0;
    for (CListData* r : run.rows()) {
        if (r->projektdatei() != name) {
            r->setProjektdatei(name);
            ++changed;
        }
    }
    std::vector<CListData*> all;
    for (int i = 0; i < run.doc().recordCount(); ++i)
        all.push_back(run.doc().recordAt(i));
    rh::NullProgress progress;
    const rh::SaveResult saved = rh::saveSubProjectFile(target, run.doc().parameters(), all, name, progress);
    if (!saved.ok)
        return rhcli::fail(saved.message);
    std::printf("%s: %zu Zeile(n)\n", target.c_str(), run.rows().size());
    return run.saveAndReport(changed);
}

const rhcli::Registration reg {"sub-project", "sub-project P.rhof --name TEIL.rhof [--ueberschreiben] [Bereich]",
                               "Zeilen im Bereich als Teilprojekt neben dem Projekt speichern", &runSubProject};

} // namespace
