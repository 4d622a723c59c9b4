// rillenhof-cli export DATEI.rhof (--csv F.csv | --xlsx F.xlsx) [--spalten 0,2,1] [--ueberschreiben]
// [Bereich]: the rows in scope with the chosen columns (without --spalten: the list's columns
// as it shows them) into a CSV file or an .xlsx workbook.
#include "cli/InterruptProgress.h"
#include "cli/OutputFile.h"
#include "cli/RecordTable.h"
#include "cli/RowsCommand.h"
#include "core/base/Format.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "core/exporting/ListExport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli export DATEI.rhof (--csv F.csv | --xlsx F.xlsx) "
                                       "[--spalten 0,2,1,...] [--ueberschreiben] ")
    + rhcli::RowScopeOptions::kUsage;

// The columns of --spalten with their captions, or the list's columns as shown.
bool exportColumns(const std::string* list, std::vector<rh::ExportColumn>& columns)
{
    // Without --spalten, the list's column layout is loaded from the settings.
    if (!list) {
        rh::ColumnLayout layout;
        layout.load(rh::settings());
        columns = rh::listColumnsInDisplayOrder(layout, rh::settings());
        return true;
    }
    std::vector<int> ids;
    std::string bad;
    if (!rhcli::parseColumns(*list, ids, bad)) {
        // The part of the list that could not be read goes into the message.
        rhcli::fail(rhcli::badColumnText(bad));
        return false;
    }
    for (int id : ids)
        columns.push_back({id, rh::ColumnLayout::headerText(id, rh::settings())});
    return true;
}

int runExport(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage, false);
    if (!run.parse(args, {"--csv", "--xlsx", "--spalten"}, {"--ueberschreiben"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    const std::string* csv = a.value("--csv");
    const std::string* xlsx = a.value("--xlsx");
    // Exactly one of --csv and --xlsx is required; both or neither gives the usage text.
    if ((csv != nullptr) == (xlsx != nullptr))
        return rhcli::fail(kUsage);
    const std::string& target = csv ? *csv : *xlsx;
    std::vector<rh::ExportColumn> columns;
    if (!exportColumns(a.value("--spalten"), columns))
        return 1;
    if (columns.empty())
        return rhcli::fail("Keine Spalten zum Exportieren angegeben");
    // The output file is checked before the project is opened.
    if (!rhcli::mayWriteOutputFile(target, a.has("--ueberschreiben")) || !run.open())
        return 1;

    rhcli::InterruptProgress progress;
    const std::vector<CListData*>& rows = run.rows();
    // A read-only view of the row pointers, with no copy of the rows.
    const std::span<const CListData* const> records(rows.data(), rows.size());
    const rh::ExportOutcome done = csv ? rh::exportCsv(target, records, columns, progress)
                                       : rh::exportXlsx(target, records, columns, progress);
    // A cancelled export ends with the interrupt code and no error text.
    if (done.cancelled)
        return rhcli::kExitInterrupted;
    // The message names the target file, then the exporter's error.
    if (!done.ok)
        return rhcli::fail(rh::format("%s: %s", target, done.error));
    std::printf("%s\n", rh::format("%d Zeilen exportiert nach %s", done.rows, target).c_str());
    return 0;
}

const rhcli::Registration reg {"export",
                               "export DATEI.rhof (--csv F.csv | --xlsx F.xlsx) [--spalten 0,2,1,...] [--ueberschreiben] [Bereich]",
                               "Zeilen im Bereich als CSV-Datei oder Excel-Arbeitsmappe (.xlsx) exportieren", &runExport};

} // namespace
