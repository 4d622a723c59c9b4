// rillenhof-cli shuffle DATEI.rhof [--schluessel 2,3,4] [Bereich] [-o AUS.rhof]: "Wahlfreies
// Sortieren". The rows in scope are spread out so that rows sharing a value of the keys (up
// to three columns; without the option the keys stored by the program's dialog) are apart;
// they take the places the scope had, the other rows stay where they are. Prints how many
// neighbours still share a value, per key.
#include "cli/RecordTable.h"
#include "cli/RowsCommand.h"
#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/editing/RandomSortKeys.h"
#include "core/editing/SpreadOrder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const std::string kUsage =
    std::string("Aufruf: rillenhof-cli shuffle DATEI.rhof [--schluessel SPALTE,SPALTE,SPALTE] [Bereich] ") + rhcli::SaveTarget::kUsage;

// The key entries: the given columns, else the dialog's list with its stored keys on top.
std::optional<std::vector<rh::ColumnChoice>> keyEntries(const rhcli::CommandArgs& a)
{
    rh::ColumnLayout layout;
    layout.load(rh::settings());
    const std::vector<rh::ColumnChoice> shown = rh::shownColumnChoices(layout, rh::settings());
    const std::string* given = a.value("--schluessel");
    if (!given) {
        std::vector<rh::ColumnChoice> entries = shown;
        rh::placeStoredKeys(entries, rh::settings().get(rh::key::kRandomSortNr));
        return entries;
    }
    std::vector<int> columns;
    std::string bad;
    if (!rhcli::parseColumns(*given, columns, bad)) {
        rhcli::fail(rhcli::badColumnText(bad));
        return std::nullopt;
    }
    if (columns.size() > rh::kRandomSortKeys) {
        rhcli::fail("Es werden höchstens 3 Schlüssel verwendet.");
        return std::nullopt;
    }
    std::vector<rh::ColumnChoice> entries;
    for (int column : columns) {
        const auto it = std::find_if(shown.begin(), shown.end(), [column](const auto& c) { return c.column == column; });
        entries.push_back({it != shown.end() ? it->text : rh::ColumnLayout::headerText(column, rh::settings()), column});
    }
    return entries;
}

int runShuffle(const rhcli::Args& args)
{
    rhcli::RowsCommand run(kUsage);
    if (!run.parse(args, {"--schluessel"}, {}))
        return 1;
    const auto entries = keyEntries(run.args());
    if (!entries || !run.open())
        return 1;
    const std::vector<int> keys = rh::randomSortKeys(*entries);
    const std::vector<CListData*>& rows = run.rows();
    const rh::SpreadResult spread = rh::spreadOrder(rows, keys);

    // The arranged rows take the places the scope had in the stored order.
    std::vector<CListData*> all;
    std::unordered_map<const CListData*, size_t> place;
    for (int i = 0; i < run.doc().recordCount(); ++i) {
        place.emplace(run.doc().recordAt(i), all.size());
        all.push_back(run.doc().recordAt(i));
    }
    std::vector<size_t> slots;
    for (const CListData* record : rows)
        slots.push_back(place.at(record));
    std::sort(slots.begin(), slots.end());
    for (size_t p = 0; p < slots.size(); ++p)
        all[slots[p]] = rows[spread.order[p]];

    std::vector<std::string> keyTexts;
    for (size_t k = 0; k < keys.size(); ++k)
        keyTexts.push_back((*entries)[k].text);
    std::string report = rh::spreadReport(keyTexts, spread.conflicts);
    std::erase(report, '\r');
    std::fputs(report.c_str(), stdout);
    return run.saveInOrder(all);
}

const rhcli::Registration reg {"shuffle", "shuffle DATEI.rhof [--schluessel 2,3,4] [Bereich] [-o AUS.rhof]",
                               "Wahlfreies Sortieren: Zeilen mit gleichen Werten auseinanderziehen", &runShuffle};

} // namespace
