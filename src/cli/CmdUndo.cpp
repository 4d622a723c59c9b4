// rillenhof-cli undo [NR] [--probelauf] [--projekt P.rhof]: undoes the newest file change not
// yet undone (or entry NR of `journal`; an undo entry given by number is a redo). Files that
// changed since are left alone and listed on stderr. With --projekt the project's rows follow:
// old paths back, fields read again from the restored tags.
#include "cli/Command.h"
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/RecordTable.h"
#include "core/document/RillenhofDoc.h"
#include "core/journal/JournalHistory.h"
#include "core/journal/JournalUndo.h"
#include "core/journal/UndoRows.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const std::string kUsage = "Aufruf: rillenhof-cli undo [NR] [--probelauf] [--projekt P.rhof]";

// An empty number means the entry is chosen from the history. An empty project means no project
// rows follow the undo.
struct UndoArgs {
    std::optional<uint64_t> number;
    bool trial = false;
    std::string project;
};

// Each option is accepted at most once; a repeat or any other word makes parsing fail. A number
// must be digits only and shorter than 19 characters, so stoull cannot overflow. "0012" is read as
// 12, while "-5" is rejected.
bool parseArgs(const rhcli::Args& args, UndoArgs& out)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--probelauf" && !out.trial) {
            out.trial = true;
        } else if (a == "--projekt" && i + 1 < args.size() && out.project.empty()) {
            out.project = args[++i];
        } else if (!out.number && !a.empty() && std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; })
                   && a.size() < 19) {
            out.number = std::stoull(a);
        } else {
            return false;
        }
    }
    return true;
}

int runUndo(const rhcli::Args& args)
{
    UndoArgs a;
    if (!parseArgs(args, a))
        return rhcli::fail(kUsage);
    const std::vector<rh::JournalItem> history = rh::journalHistory();
    // Without NR, entryToUndo picks the entry from the history. No result means there is nothing
    // to undo.
    const std::optional<uint64_t> number = a.number ? a.number : rh::entryToUndo(history);
    if (!number)
        return rhcli::fail("Es gibt keine Dateiänderung, die rückgängig gemacht werden kann.");
    // A number given on the command line must still be found in the history.
    const auto item = std::find_if(history.begin(), history.end(),
                                   [&](const rh::JournalItem& i) { return i.entry.number == *number; });
    if (item == history.end())
        return rhcli::fail("Die Dateiänderung Nr. " + std::to_string(*number) + " steht nicht (mehr) im Journal.");
    rh::CRillenhofDoc doc;
    // The project is opened before any file is touched, so a project that cannot be opened stops
    // the command with no change.
    if (!a.project.empty() && !rhcli::openDocumentOrReport(doc, a.project))
        return 1;

    std::printf("%s: %s (Nr. %llu)\n", a.trial ? "Probelauf" : "Rückgängig", item->entry.header.kind.c_str(),
                static_cast<unsigned long long>(*number));
    rhcli::InterruptProgress progress;
    const rh::UndoSummary summary = rh::undoJournalEntry(*number, a.trial, progress);
    for (const std::string& line : summary.lines)
        std::printf("%s\n", line.c_str());
    std::printf("Zurückgesetzt: %d, schon wie vorher: %d, unverändert gelassen: %zu\n", summary.undone,
                summary.alreadyBefore, summary.leftAlone.size());
    // Flushed so the summary on stdout comes before the list printFailures writes.
    std::fflush(stdout);
    rhcli::printFailures(rh::kUndoFailuresTitle, summary.leftAlone);
    // Rows follow only on a real run. The project is saved only when followUndoInRows reports at
    // least one changed row.
    if (!a.project.empty() && !a.trial) {
        std::vector<CListData*> rows;
        for (int i = 0; i < doc.recordCount(); ++i)
            rows.push_back(doc.recordAt(i));
        if (rh::followUndoInRows(rows, doc.parameters(), summary) > 0) {
            const rh::FileResult saved = doc.saveFile(a.project);
            if (!saved.isOk())
                return rhcli::fail(saved.message);
        }
    }
    // An interruption takes precedence over exit code 3 (files left alone). Any project save above
    // has already happened by then.
    if (summary.cancelled)
        return rhcli::kExitInterrupted;
    return summary.leftAlone.empty() ? 0 : 3;
}

const rhcli::Registration reg {"undo", "undo [NR] [--probelauf] [--projekt P.rhof]",
                               "Eine Dateiänderung rückgängig machen (die neueste oder Nr. NR aus \"journal\")", &runUndo};

} // namespace
