// rillenhof-cli search DATEI.rhof [Kriterien ...]: the records the search finds, printed as
// `list` prints them. The criteria are those of the search dialog.
#include "cli/Command.h"
#include "cli/RecordTable.h"
#include "core/base/StringTable.h"
#include "core/document/RillenhofDoc.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Aufruf: rillenhof-cli search DATEI.rhof [--titel Q] [--interpret Q] [--album Q] [--albumzusatz Q] "
    "[--cointerpret Q] [--kommentar Q] [--suchbegriff Q] [--dateiname Q] [--genre T] [--tempo T] [--bewertung T] "
    "[--user1 T] [--user2 T] [--user3 T] [--jahr-von JJJJ] [--jahr-bis JJJJ] [--typen mp3,wav,midi,wma,m4a] "
    "[--oder] [--umdrehen] [--sort SPALTE[:auf|ab]] [--columns LISTE]";

// Sets the file types from "mp3,wav"; false for an unknown type.
bool parseTypes(const std::string& list, rh::SearchFileTypes& types)
{
    types = {false, false, false, false, false};
    std::map<std::string, bool*> byName {
        {"wav", &types.wav}, {"mp3", &types.mp3}, {"midi", &types.midi}, {"wma", &types.wma}, {"m4a", &types.m4a}};
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const auto it = byName.find(list.substr(start, comma - start));
        if (it == byName.end())
            return false;
        *it->second = true;
        start = comma + 1;
    }
    return true;
}

int runSearch(const rhcli::Args& args)
{
    rh::SearchCriteria c;
    const std::map<std::string, std::string*> texts {
        {"--titel", &c.titel},         {"--interpret", &c.interpret}, {"--album", &c.album},
        {"--albumzusatz", &c.albumzusatz}, {"--cointerpret", &c.coInterpret}, {"--kommentar", &c.kommentar},
        {"--suchbegriff", &c.suchbegriff}, {"--dateiname", &c.dateiname}, {"--genre", &c.genre},
        {"--tempo", &c.tempo},         {"--bewertung", &c.bewertung}, {"--user1", &c.user1},
        {"--user2", &c.user2},         {"--user3", &c.user3},         {"--jahr-von", &c.jahrVon},
        {"--jahr-bis", &c.jahrBis}};
    std::string path;
    std::vector<int> columns;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (const auto it = texts.find(a); it != texts.end() && hasValue) {
            *it->second = args[++i];
        } else if (a == "--typen" && hasValue) {
            if (!parseTypes(args[++i], c.fileTypes))
                return rhcli::fail("Ungültige Dateitypen \"" + args[i] + "\" (erlaubt: mp3,wav,midi,wma,m4a).");
        } else if (a == "--oder") {
            c.oder = true;
        } else if (a == "--umdrehen") {
            c.umdrehen = true;
        } else if (a == "--sort" && hasValue) {
            int direction = 1;
            if (!rhcli::parseSortKey(args[++i], c.sortColumn, direction))
                return rhcli::fail("Ungültiger Sortierschlüssel \"" + args[i] + "\" (SPALTE[:auf|ab], Spalte 0 bis 28).");
            c.sortAscending = direction > 0;
        } else if (a == "--columns" && hasValue && columns.empty()) {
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
    if (const auto error = doc.search(c))
        return rhcli::fail(std::string(rh::loadString(error->messageId)));
    const std::vector<CListData*>& rows = doc.displayedRows();
    return rhcli::printRecordTable({rows.data(), rows.size()}, rhcli::columnsOrDefault(std::move(columns)));
}

const rhcli::Registration reg {"search", "search DATEI.rhof [--titel Q ...] [--oder] [--umdrehen] [--sort SPALTE[:auf|ab]]",
                               "Datensätze suchen (Kriterien wie im Suchdialog) und als Tabelle ausgeben", &runSearch};

} // namespace
