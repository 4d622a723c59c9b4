// rillenhof-cli replace / find: "Suchen und Ersetzen" over the rows in scope.
//   replace DATEI.rhof --suchen S --durch R --felder LISTE|alle [--gross-klein] [--ganze-woerter] [Bereich] [-o AUS.rhof]
//   find DATEI.rhof --suchen S --felder LISTE|alle [--gross-klein] [--ganze-woerter] [--ab N] [Bereich] [--columns LISTE]
#include "cli/RecordTable.h"
#include "cli/RowsCommand.h"
#include "core/base/StringTable.h"
#include "core/editing/TextReplace.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shown in both usage texts and in every field error of readReplaceOptions, so the user always
// sees the accepted names.
const std::string kFieldNames = "album,albumzusatz,bewertung,dateiname,genre,interpret,kommentar,suchbegriff,titel,jahr";
// Only replace appends the SaveTarget usage (-o and --ueberschreiben), because find never writes
// the project.
const std::string kReplaceUsage = std::string("Aufruf: rillenhof-cli replace DATEI.rhof --suchen S --durch R --felder LISTE|alle "
                                              "[--gross-klein] [--ganze-woerter] [Bereich] ") +
                                  rhcli::SaveTarget::kUsage + "\n  Felder: " + kFieldNames;
const std::string kFindUsage = "Aufruf: rillenhof-cli find DATEI.rhof --suchen S --felder LISTE|alle [--gross-klein] "
                               "[--ganze-woerter] [--ab N] [Bereich] [--columns LISTE]\n  Felder: " + kFieldNames;

// The search options both commands share; false after printing the reason.
bool readReplaceOptions(const rhcli::CommandArgs& a, rh::ReplaceOptions& options)
{
    const std::string* search = a.value("--suchen");
    const std::string* fields = a.value("--felder");
    // An empty --suchen is rejected like a missing one, so the search text passed on is never
    // empty.
    if (!search || search->empty())
        return rhcli::fail("Bitte mit --suchen einen Suchtext angeben.") == 0;
    if (!fields)
        return rhcli::fail("Bitte mit --felder die Felder angeben (" + kFieldNames + " oder alle).") == 0;
    options.search = *search;
    options.matchCase = a.has("--gross-klein");
    options.wholeWords = a.has("--ganze-woerter");
    // Only the exact value "alle" selects every field at once; any other value, even one
    // containing "alle" among commas, goes through the list parsing below.
    if (*fields == "alle") {
        options.fields.fill(true);
        return true;
    }
    size_t start = 0;
    // The bound is <= size so the last piece is still looked at after a trailing comma. For
    // "titel,jahr": start 0 finds the comma at 5 and takes "titel", start 6 gets npos clamped to
    // 10 and takes "jahr", then start 11 ends the loop. For "titel," a final empty name is checked
    // like any other.
    while (start <= fields->size()) {
        const size_t comma = std::min(fields->find(',', start), fields->size());
        const std::string name = fields->substr(start, comma - start);
        const auto field = rh::replaceFieldNamed(name);
        if (!field)
            return rhcli::fail("Unbekanntes Feld \"" + name + "\" (erlaubt: " + kFieldNames + " oder alle).") == 0;
        // Fields are only added, so naming one twice changes nothing.
        options.setUsed(*field, true);
        start = comma + 1;
    }
    return true;
}

int runReplace(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kReplaceUsage);
    if (!run.parse(args, {"--suchen", "--durch", "--felder"}, {"--gross-klein", "--ganze-woerter"}))
        return 1;
    rh::ReplaceOptions options;
    // --durch is checked here and not in readReplaceOptions, which find shares; an empty
    // replacement is accepted because only its presence is tested.
    if (!run.args().value("--durch"))
        return rhcli::fail(kReplaceUsage);
    // The project is opened only after all options are valid, so a bad option fails without
    // reading it.
    if (!readReplaceOptions(run.args(), options) || !run.open())
        return 1;
    options.replacement = *run.args().value("--durch");
    return run.saveAndReport(rh::replaceInRows(run.rows(), rh::TextReplacer(options)));
}

int runFind(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kFindUsage, false);
    if (!run.parse(args, {"--suchen", "--felder", "--ab", "--columns"}, {"--gross-klein", "--ganze-woerter"}))
        return 1;
    const rhcli::CommandArgs& a = run.args();
    rh::ReplaceOptions options;
    if (!readReplaceOptions(a, options))
        return 1;
    // 1-based like the printed "Zeile" numbers; without --ab the search starts at the first row in
    // scope.
    long long from = 1;
    if (const std::string* ab = a.value("--ab")) {
        const auto n = rhcli::integerArgument(*ab);
        if (!n || *n < 1)
            return rhcli::fail("Ungültige Startzeile \"" + *ab + "\" (eine Zahl ab 1).");
        from = *n;
    }
    std::vector<int> columns;
    if (const std::string* list = a.value("--columns")) {
        std::string bad;
        if (!rhcli::parseColumns(*list, columns, bad))
            return rhcli::fail(rhcli::badColumnText(bad));
    }
    if (!run.open())
        return 1;
    const std::vector<CListData*>& rows = run.rows();
    // Converted to a 0-based index into the scoped rows and capped at their count. With 5 rows and
    // --ab 9, start becomes 5.
    const long long start = std::min<long long>(from - 1, static_cast<long long>(rows.size()));
    const int row = rh::findMatchingRow(rows, static_cast<int>(start), rh::TextReplacer(options));
    // A negative index means no row from start on matched.
    if (row < 0)
        return rhcli::fail(std::string(rh::loadString(314)));
    // Printed 1-based again, so index 3 prints "Zeile 4", the value to pass with --ab to go on
    // from there.
    std::printf("Zeile %d\n", row + 1);
    const CListData* found = rows[static_cast<size_t>(row)];
    // A one-element span over the local pointer prints just the found record.
    return rhcli::printRecordTable({&found, 1}, rhcli::columnsOrDefault(std::move(columns)));
}

const rhcli::Registration replaceReg {"replace",
                                      "replace DATEI.rhof --suchen S --durch R --felder LISTE|alle [...] [Bereich] [-o AUS.rhof]",
                                      "Suchen und Ersetzen in den gewählten Feldern aller Zeilen im Bereich", &runReplace};
const rhcli::Registration findReg {"find", "find DATEI.rhof --suchen S --felder LISTE|alle [--ab N] [Bereich]",
                                   "Die erste Zeile im Bereich, deren Felder den Suchtext enthalten", &runFind};

} // namespace
