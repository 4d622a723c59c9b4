// rillenhof-cli search DATEI.rhof [Bereich] [--columns LISTE] [--json]: the records in the row
// scope (the criteria of the search dialog, --markierte, --zeilen), printed as `list` prints them.
#include "cli/Command.h"
#include "cli/RecordTable.h"
#include "cli/RowScopeOptions.h"
#include "core/document/RillenhofDoc.h"

#include <string>
#include <vector>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli search DATEI.rhof ") + rhcli::RowScopeOptions::kUsage + " [--columns LISTE] [--json]";

int runSearch(const rhcli::Args& given)
{
    // A copy, because take removes the scope options from the list; only what remains is parsed
    // below.
    rhcli::Args args = given;
    rhcli::RowScopeOptions scope;
    if (!scope.take(args, {"--columns"}))
        return 1;
    std::string path;
    std::vector<int> columns;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --json and --columns are each taken once, and there is only one path; a repetition or a
        // second path ends with the usage text.
        if (a == "--json" && !json) {
            json = true;
        } else if (a == "--columns" && i + 1 < args.size() && columns.empty()) {
            std::string bad;
            if (!rhcli::parseColumns(args[++i], columns, bad))
                return rhcli::fail(rhcli::badColumnText(bad));
        } else if (path.empty() && !a.starts_with("--")) {
            path = a;
        } else {
            return rhcli::fail(kUsage);
        }
    }
    if (path.empty())
        return rhcli::fail(kUsage);

    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, path))
        return 1;
    const auto rows = scope.rows(doc);
    if (!rows)
        return 1;
    // Both outputs take a span over the same scoped rows and the same column list.
    if (json)
        return rhcli::printRecordJson({rows->data(), rows->size()}, rhcli::columnsOrDefault(std::move(columns)));
    return rhcli::printRecordTable({rows->data(), rows->size()}, rhcli::columnsOrDefault(std::move(columns)));
}

const rhcli::Registration reg {"search", "search DATEI.rhof [Bereich] [--columns LISTE] [--json]",
                               "Datensätze im Bereich (Suchkriterien wie im Suchdialog, --markierte, --zeilen) als Tabelle ausgeben",
                               &runSearch};

} // namespace
