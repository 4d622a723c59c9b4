// rillenhof-cli search-csv DATEI.rhof WUNSCH.csv [--interpret-zeichen N] [--titel-zeichen N]
// [--zeile N] [--columns LISTE]: the want list looked up in the whole project. Without --zeile
// one line per entry with its number of hits; with it the hits of that entry (1-based) as
// `list` prints them.
#include "cli/CommandArgs.h"
#include "cli/RecordTable.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/catalogue/SettingsKeys.h"
#include "core/document/RillenhofDoc.h"
#include "core/search/WantList.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "Aufruf: rillenhof-cli search-csv DATEI.rhof WUNSCH.csv [--interpret-zeichen N] "
                               "[--titel-zeichen N] [--zeile N] [--columns LISTE]";
// Bounds for how many leading characters of artist and title are compared.
constexpr int kFewestCharacters = 3;
constexpr int kMostCharacters = 10;

struct Options {
    std::string project;
    std::string wantList;
    int artistChars = 0;
    int titleChars = 0;
    // 1-based number of the want-list entry whose hits are printed; empty means the summary of all
    // entries.
    std::optional<long long> line;
    std::vector<int> columns;
};

// A number of characters from 3 to 10; false after printing why.
bool characterCount(const std::string& text, int& count)
{
    const auto n = rhcli::integerArgument(text);
    // Out-of-range values such as 2 or 12 are rejected, and count keeps its previous value.
    if (!n || *n < kFewestCharacters || *n > kMostCharacters)
        return rhcli::fail(rh::format("Die Zeichenanzahl muss zwischen %d und %d liegen: \"%s\"", kFewestCharacters,
                                      kMostCharacters, text)) == 0;
    count = static_cast<int>(*n);
    return true;
}

bool parse(const rhcli::Args& args, Options& o)
{
    // Settings values are clamped rather than rejected, so a stored 0 becomes 3 while
    // --interpret-zeichen 0 is an error.
    o.artistChars = std::clamp(rh::settings().get(rh::key::kSearchCsvLenInterpret), kFewestCharacters, kMostCharacters);
    o.titleChars = std::clamp(rh::settings().get(rh::key::kSearchCsvLenTitel), kFewestCharacters, kMostCharacters);
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--interpret-zeichen" && hasValue) {
            if (!characterCount(args[++i], o.artistChars))
                return false;
        } else if (a == "--titel-zeichen" && hasValue) {
            if (!characterCount(args[++i], o.titleChars))
                return false;
        } else if (a == "--zeile" && hasValue && !o.line) {
            o.line = rhcli::integerArgument(args[++i]);
            if (!o.line || *o.line < 1)
                return rhcli::fail("Die Zeile muss eine Zahl ab 1 sein: \"" + args[i] + "\"") == 0;
        } else if (a == "--columns" && hasValue && o.columns.empty()) {
            std::string bad;
            if (!rhcli::parseColumns(args[++i], o.columns, bad))
                return rhcli::fail(rhcli::badColumnText(bad)) == 0;
        } else if (!a.starts_with("-") && paths.size() < 2) {
            paths.push_back(a);
        } else {
            return rhcli::fail(kUsage) == 0;
        }
    }
    if (paths.size() != 2)
        return rhcli::fail(kUsage) == 0;
    o.project = paths[0];
    o.wantList = paths[1];
    return true;
}

int runSearchCsv(const rhcli::Args& args)
{
    Options o;
    if (!parse(args, o))
        return 1;
    // The want list is read and checked before the project is opened, so a missing file or read
    // error, which get separate messages, costs no project load.
    const rh::WantListRead list = rh::readWantList(o.wantList);
    if (list.missing)
        return rhcli::fail(rh::tr(1372, o.wantList));
    if (!list.ok)
        return rhcli::fail(rh::format("%s: %s", o.wantList, list.error));
    // A --zeile beyond the list is refused before the project is opened, for example --zeile 6
    // with 5 entries.
    if (o.line && *o.line > static_cast<long long>(list.entries.size()))
        return rhcli::fail(rh::format("Die Wunschliste hat nur %d Zeilen.", static_cast<int>(list.entries.size())));
    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, o.project))
        return 1;

    // Compares only the first artistChars and titleChars characters of each entry. The result is
    // printed with %d as the hit count, and the single-entry mode reads doc.displayedRows() right
    // after the call.
    const auto search = [&](const rh::WantEntry& e) {
        return doc.showWantListMatches(rh::firstCharacters(e.artist, o.artistChars), rh::firstCharacters(e.title, o.titleChars));
    };
    if (o.line) {
        // 1-based to 0-based: --zeile 1 looks up entries[0], and the range was checked above.
        search(list.entries[static_cast<size_t>(*o.line - 1)]);
        const std::vector<CListData*>& rows = doc.displayedRows();
        return rhcli::printRecordTable({rows.data(), rows.size()}, rhcli::columnsOrDefault(std::move(o.columns)));
    }
    std::printf("Zeile\tLfn. Nr.\tInterpret\tTitel\tTreffer\n");
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const rh::WantEntry& e = list.entries[i];
        // The entry number is printed as it stands in the list; the line number is the value
        // --zeile takes.
        std::printf("%zu\t%s\t%s\t%s\t%d\n", i + 1, e.number.c_str(), e.artist.c_str(), e.title.c_str(), search(e));
    }
    // The flush reveals write errors such as a closed pipe, which would otherwise go unreported
    // with exit 0.
    return std::fflush(stdout) == 0 ? 0 : rhcli::fail("Die Ausgabe konnte nicht geschrieben werden.");
}

const rhcli::Registration reg {"search-csv",
                               "search-csv DATEI.rhof WUNSCH.csv [--interpret-zeichen N] [--titel-zeichen N] [--zeile N] [--columns LISTE]",
                               "Einträge einer Wunschliste (CSV: Nr;Interpret;Titel) im ganzen Projekt suchen", &runSearchCsv};

} // namespace
