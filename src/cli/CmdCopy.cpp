// rillenhof-cli copy P.rhof --ziel ORDNER [--flach] [--nummer START] [--stellen N] [--probelauf]
// [Bereich]: copies the files of the rows into a folder (as "Kopieren"): below it in their own
// folders, or flat; never over another file. Prints "QUELLE -> ZIEL" per file and the log.
#include "cli/Command.h"
#include "cli/CommandArgs.h"
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/ScopedRows.h"
#include "core/document/RillenhofDoc.h"
#include "core/fileops/AudioCopy.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kUsage =
    "Aufruf: rillenhof-cli copy P.rhof --ziel ORDNER [--flach] [--nummer START] [--stellen N] [--probelauf] [Bereich]";

int runCopy(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::RowScopeOptions scope;
    rhcli::CommandArgs a;
    // The row-scope options are taken out with copy's value options named, before CommandArgs
    // parses the rest.
    if (!scope.take(args, {"--ziel", "--nummer", "--stellen"}))
        return 1;
    if (!a.parse(args, {"--ziel", "--nummer", "--stellen"}, {"--flach", "--probelauf"}) || !a.value("--ziel"))
        return rhcli::fail(kUsage);
    rh::AudioCopySettings settings;
    settings.target = rh::trimmedCopyTarget(*a.value("--ziel"));
    settings.keepFolders = !a.has("--flach");
    if (const std::string* start = a.value("--nummer")) {
        const auto number = rhcli::integerArgument(*start);
        // Any whole number in int range is accepted, including zero and negative numbers;
        // "3000000000" is refused.
        if (!number || *number < INT_MIN || *number > INT_MAX)
            return rhcli::fail("Die Startnummer muss eine ganze Zahl sein: \"" + *start + "\"");
        settings.numbered = true;
        settings.startNumber = static_cast<int>(*number);
    }
    if (const std::string* digits = a.value("--stellen")) {
        const auto number = rhcli::integerArgument(*digits);
        // Only 1 to 8 digits are accepted; "0" and "9" are refused.
        if (!number || *number < 1 || *number > 8)
            return rhcli::fail("Die Anzahl der Stellen muss zwischen 1 und 8 liegen: \"" + *digits + "\"");
        settings.digits = static_cast<int>(*number);
    }
    const bool trial = a.has("--probelauf");

    rh::CRillenhofDoc doc;
    const auto rows = rhcli::openScopedRows(doc, a.path, scope);
    if (!rows)
        return 1;
    // The target is checked and prepared only after the project and its rows have opened; trial is
    // passed on to it.
    if (const auto refused = rh::prepareCopyTarget(settings.target, trial))
        return rhcli::fail(*refused);

    rhcli::InterruptProgress progress;
    rh::AudioCopyReport report;
    report.log = &rhcli::ProgressLine::printOutputLine;
    // Each copied file is printed as "QUELLE -> ZIEL" and becomes the current file of the progress
    // line; log lines are printed as they are.
    report.copied = [&progress](const std::string& source, const std::string& target) {
        rhcli::ProgressLine::printOutputLine(source + " -> " + target);
        progress.currentFile(source);
    };
    const rh::AudioCopySummary summary = rh::copyAudioFiles(*rows, doc.parameters(), settings, trial, progress, report);
    // No save function is passed; copying leaves the project as it was.
    return rhcli::finishFileCommand(431, summary.failed, summary.cancelled);
}

const rhcli::Registration reg {"copy", "copy P.rhof --ziel ORDNER [--flach] [--nummer START] [--stellen N] [--probelauf] [Bereich]",
                               "Audiodateien in ein Verzeichnis kopieren (wie \"Kopieren\"), nie über andere Dateien", &runCopy};

} // namespace
