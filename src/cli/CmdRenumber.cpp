// rillenhof-cli renumber DATEI.rhof [--erste N] [--intervall N] [--sortieren] [Bereich] [-o AUS.rhof]:
// "Sortiernummernverwaltung". The rows in scope get the sort numbers N, N + step, ... in
// their order (defaults 10 and 10); --sortieren then stores the project sorted by sort number.
#include "cli/RowsCommand.h"
#include "core/editing/SortNumbers.h"
#include "core/ordering/RecordSort.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli renumber DATEI.rhof [--erste N] [--intervall N] [--sortieren] "
                                       "[Bereich] ") +
                           rhcli::SaveTarget::kUsage;

// The number of an option, `fallback` when it is not given; nothing after printing why.
std::optional<long long> numberOption(const rhcli::CommandArgs& a, std::string_view option, long long fallback)
{
    const std::string* text = a.value(option);
    if (!text)
        return fallback;
    const auto n = rhcli::integerArgument(*text);
    if (!n)
        rhcli::fail("Ungültige Zahl \"" + *text + "\" bei " + std::string(option) + ".");
    return n;
}

int runRenumber(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--erste", "--intervall"}, {"--sortieren"}))
        return 1;
    const auto first = numberOption(run.args(), "--erste", 10);
    const auto step = numberOption(run.args(), "--intervall", 10);
    if (!first || !step || !run.open())
        return 1;
    if (const auto error = rh::checkNumbering(run.rows().size(), *first, *step))
        return rhcli::fail(*error);
    rh::numberRows(run.rows(), static_cast<int32_t>(*first), static_cast<int32_t>(*step));
    std::printf("%zu Zeile(n) nummeriert.\n", run.rows().size());
    if (!run.args().has("--sortieren"))
        return run.save();
    std::vector<CListData*> all;
    for (int i = 0; i < run.doc().recordCount(); ++i)
        all.push_back(run.doc().recordAt(i));
    COMPAREPARAMETER bySortNumber;
    bySortNumber.addKey(COL_SORTNR, 1);
    rh::sortRecords(all, bySortNumber);
    return run.saveInOrder(all);
}

const rhcli::Registration reg {"renumber", "renumber DATEI.rhof [--erste N] [--intervall N] [--sortieren] [Bereich]",
                               "Sortiernummern (Spalte 18) für die Zeilen im Bereich vergeben", &runRenumber};

} // namespace
