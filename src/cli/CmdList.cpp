// rillenhof-cli list DATEI.rhof [--columns LISTE] [--kennzeichen] [--json]: a header line and
// one line per record, tab-separated, each cell the column's display text; --kennzeichen puts
// the marked (M) and navigation (N) flags first; --json prints one JSON document instead.
#include "cli/CliProject.h"
#include "cli/Command.h"
#include "cli/RecordTable.h"

#include <string>
#include <vector>

namespace {

int runList(const rhcli::Args& args)
{
    const char* usage = "Aufruf: rillenhof-cli list DATEI.rhof [--columns LISTE] [--kennzeichen] [--json]";
    std::string path;
    std::vector<int> columns;
    bool flags = false;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kennzeichen" && !flags) {
            flags = true;
        } else if (args[i] == "--json" && !json) {
            json = true;
        } else if (args[i] == "--columns") {
            if (i + 1 >= args.size() || !columns.empty())
                return rhcli::fail(usage);
            std::string bad;
            if (!rhcli::parseColumns(args[++i], columns, bad))
                return rhcli::fail(rhcli::badColumnText(bad));
        } else if (path.empty()) {
            path = args[i];
        } else {
            return rhcli::fail(usage);
        }
    }
    if (path.empty())
        return rhcli::fail(usage);

    const auto project = rhcli::readProjectOrReport(path);
    if (!project)
        return 1;
    std::vector<const CListData*> records;
    records.reserve(project->records.size());
    for (const auto& record : project->records)
        records.push_back(record.get());
    if (json)
        return rhcli::printRecordJson(records, rhcli::columnsOrDefault(std::move(columns)));
    return rhcli::printRecordTable(records, rhcli::columnsOrDefault(std::move(columns)), flags);
}

const rhcli::Registration reg {"list", "list DATEI.rhof [--columns LISTE] [--kennzeichen] [--json]",
                               "Datensätze als Tabelle (Spalten 0 bis 28, durch Komma getrennt)", &runList};

} // namespace
