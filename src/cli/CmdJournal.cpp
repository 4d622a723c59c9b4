// rillenhof-cli journal [--json]: lists the journal of file changes, oldest first: number,
// time, kind, project, number of files and state.
#include "cli/Command.h"
#include "core/base/DateTime.h"
#include "core/base/JsonText.h"
#include "core/journal/JournalHistory.h"

#include <cstdio>
#include <string>

namespace {

const std::string kUsage = "Aufruf: rillenhof-cli journal [--json]";

void printJson(const std::vector<rh::JournalItem>& history)
{
    // The whole array is built in one string and written with a single fputs.
    std::string out = "[";
    for (const rh::JournalItem& item : history) {
        const rh::JournalEntry& e = item.entry;
        // Only the opening bracket gives a size of 1, so no comma goes before the first item and
        // one goes before each later item.
        if (out.size() > 1)
            out += ",";
        out += "\n  {\"nummer\": " + std::to_string(e.number) + ", \"zeit\": ";
        // The stored time goes through time_t into a fixed "%Y-%m-%d %H:%M:%S" text. The table
        // uses journalTimeText instead.
        rh::appendJsonString(out, rh::DateTime::fromTimeT(static_cast<std::time_t>(e.header.time)).format("%Y-%m-%d %H:%M:%S"));
        out += ", \"art\": ";
        rh::appendJsonString(out, e.header.kind);
        out += ", \"projekt\": ";
        rh::appendJsonString(out, e.header.project);
        out += ", \"dateien\": " + std::to_string(e.fileCount());
        out += ", \"macht_rueckgaengig\": " + std::to_string(e.header.undoes);
        out += ", \"abgeschlossen\": " + std::string(e.ended ? "true" : "false");
        out += ", \"rueckgaengig_gemacht\": " + std::string(item.undone ? "true" : "false") + "}";
    }
    // An empty history gives "[]". Otherwise the closing bracket goes on its own line after the
    // last item.
    out += history.empty() ? "]\n" : "\n]\n";
    std::fputs(out.c_str(), stdout);
}

int runJournal(const rhcli::Args& args)
{
    // Only two forms pass: no argument, or exactly one "--json". "--json --json" or any other
    // argument gets the usage text.
    const bool json = args.size() == 1 && args[0] == "--json";
    if (!args.empty() && !json)
        return rhcli::fail(kUsage);
    const std::vector<rh::JournalItem> history = rh::journalHistory();
    if (json) {
        printJson(history);
        return 0;
    }
    std::printf("Nr\tZeit\tArt\tDateien\tProjekt\tZustand\n");
    for (const rh::JournalItem& item : history) {
        const rh::JournalEntry& e = item.entry;
        // The cast makes the number match %llu whatever its declared type.
        std::printf("%llu\t%s\t%s\t%zu\t%s\t%s\n", static_cast<unsigned long long>(e.number),
                    rh::journalTimeText(e).c_str(),
                    e.header.kind.c_str(), e.fileCount(), e.header.project.c_str(), rh::journalStateText(item).c_str());
    }
    return 0;
}

const rhcli::Registration reg {"journal", "journal [--json]", "Die Liste der Dateiänderungen (zum Rückgängigmachen)",
                               &runJournal};

} // namespace
