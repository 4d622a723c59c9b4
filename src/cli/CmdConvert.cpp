// rillenhof-cli convert P.rhof --ausgabe ORDNER [options of ConvertOptions.h] [--lame PROGRAMM]
// [--nur-argumente] [Bereich]: converts the files of the rows with LAME (as "Audiodateien
// konvertieren"), several encoders at once. Prints "QUELLE -> AUSGABE" per file made; files
// that cannot be converted or failed on stderr under string 346 (exit 3). --nur-argumente
// prints each job's command and runs nothing. The project does not change.
#include "cli/Command.h"
#include "cli/CommandArgs.h"
#include "cli/ConvertOptions.h"
#include "cli/FailureList.h"
#include "cli/InterruptProgress.h"
#include "cli/ScopedRows.h"
#include "core/base/FileNames.h"
#include "core/base/Ports.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/convert/ConversionRunner.h"
#include "core/convert/EncoderArguments.h"
#include "core/convert/EncoderProgram.h"
#include "core/document/RillenhofDoc.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "Aufruf: rillenhof-cli convert P.rhof --ausgabe ORDNER [--typ abr|cbr|vbr|wav] [--bitrate N] [--qualitaet P] "
    "[--vbr-modus alt|neu] [--konvertierung schnell|standard|hoch] [--mono] [--lautstaerke -9..9] "
    "[--filter standard|ohne|mit] [--hochpass HZ|aus] [--tiefpass HZ|aus] [--tag FELD=leer|kartei|text:W]... "
    "[--threads N] [--protokoll] [--lame PROGRAMM] [--nur-argumente] [Bereich]";

// String-table number of the heading under which the files that were not converted are listed.
constexpr int kNotConvertedTitle = 346;

// Each path that the job set aside becomes a failure, and each gets the same German reason.
std::vector<rh::FailedFile> notConvertible(const rh::ConversionJob& job)
{
    std::vector<rh::FailedFile> failed;
    for (const std::string& path : job.notConvertible)
        failed.push_back({path, "Nur WAV- und MP3-Dateien können konvertiert werden."});
    return failed;
}

int printArguments(const rh::ConversionJob& job, const std::string& encoder)
{
    for (const rh::ConversionEntry& entry : job.entries) {
        // The line as it would run: the encoder, the entry's arguments, then "-" and the output
        // path.
        std::vector<std::string> command {encoder};
        command.insert(command.end(), entry.arguments.begin(), entry.arguments.end());
        command.insert(command.end(), {"-", rh::encoderPathArgument(entry.output)});
        std::printf("%s\n", rh::argumentLine(command).c_str());
    }
    // Nothing ran, so the result is never cancelled, and the exit code depends only on the files
    // that could not be converted.
    return rhcli::finishFileCommand(kNotConvertedTitle, notConvertible(job), false);
}

// Files finished, and one of those being encoded now.
void showProgress(const rh::ConversionRunner& runner, rhcli::InterruptProgress& progress)
{
    // Several entries may run at once; only the first running one is shown.
    for (size_t i = 0; i < runner.count(); ++i) {
        if (runner.state(i) == rh::EntryState::Running) {
            progress.currentFile(runner.job().entries[i].source);
            break;
        }
    }
    progress.position(runner.finishedCount());
}

int runJob(rh::ConversionJob job, const std::string& encoder)
{
    std::vector<rh::FailedFile> failed = notConvertible(job);
    std::mutex printing;
    rh::RunnerOptions options = rh::conversionRunnerOptions(encoder);
    // The finished callback needs the runner, which takes the options when it is built; self is
    // set right after construction and before runner.start().
    rh::ConversionRunner* self = nullptr;
    options.finished = [&](size_t index) {
        const rh::ConversionOutcome& outcome = self->outcome(index);
        // Entries without an output print nothing here; their failures come later from
        // runner.failures().
        if (outcome.output.empty())
            return;
        std::lock_guard lock(printing);
        rhcli::ProgressLine::printOutputLine(self->job().entries[index].source + " -> " + outcome.output);
    };
    // The count is taken before the job is moved into the runner.
    const int total = static_cast<int>(job.entries.size());
    rhcli::InterruptProgress interrupt;
    rh::ConversionRunner runner(std::move(job), options);
    self = &runner;
    interrupt.start(total, 0);
    runner.start();
    // Polls every 50 ms; Ctrl-C becomes runner.cancel(), and the loop keeps waiting until the
    // runner reports it is done.
    while (!runner.done()) {
        if (interrupt.cancelRequested())
            runner.cancel();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(printing); // the line and the results share the terminal
        showProgress(runner, interrupt);
    }
    interrupt.end();
    // The files that could not be converted come first, then those the runner failed on.
    for (rh::FailedFile& f : runner.failures())
        failed.push_back(std::move(f));
    return rhcli::finishFileCommand(kNotConvertedTitle, failed, runner.cancelRequested());
}

int runConvert(const rhcli::Args& given)
{
    rhcli::Args args = given;
    rhcli::RowScopeOptions scope;
    // The row-scope options are taken out of the copy first, and the tag options next, so parse
    // sees only the remaining convert options.
    if (!scope.take(args, rhcli::kConvertValueOptions))
        return 1;
    rh::TagSources sources = rh::loadTagSources(rh::settings());
    if (const auto e = rhcli::takeTagOptions(args, sources))
        return rhcli::fail(*e);
    rhcli::CommandArgs a;
    if (!a.parse(args, rhcli::kConvertValueOptions, {"--mono", "--protokoll", "--nur-argumente"}) || !a.value("--ausgabe"))
        return rhcli::fail(kUsage);
    rh::EncoderSettings settings;
    if (const auto e = rhcli::applyConvertOptions(a, settings))
        return rhcli::fail(*e);
    settings.outputDirectory = *a.value("--ausgabe");
    const bool argumentsOnly = a.has("--nur-argumente");

    // With --lame, that program is looked up (with an empty second argument); otherwise the
    // default lookup is used.
    const rh::EncoderProgram encoder = a.value("--lame") ? rh::findEncoderProgram(*a.value("--lame"), "")
                                                         : rh::findEncoderProgram();
    // Without an encoder, only --nur-argumente goes on, and it then prints "lame" as the program.
    if (encoder.path.empty() && !argumentsOnly)
        return rhcli::fail(encoder.error);
    switch (rh::outputFolderState(settings.outputDirectory)) {
    case rh::OutputFolderState::Missing:
        return rhcli::fail(std::string(rh::loadString(344)));
    // With --nur-argumente nothing is written, so a folder that does not exist is accepted.
    case rh::OutputFolderState::DoesNotExist:
        if (!argumentsOnly)
            return rhcli::fail("Das Ausgabeverzeichnis existiert nicht: " + settings.outputDirectory);
        break;
    case rh::OutputFolderState::Exists:
        break;
    }

    rh::CRillenhofDoc doc;
    const auto rows = rhcli::openScopedRows(doc, a.path, scope);
    if (!rows)
        return 1;
    rh::NullProgress building;
    // The job is built with no progress display; only the conversion itself shows progress.
    rh::ConversionJob job = rh::buildConversionJob(*rows, doc.parameters(), settings, sources, building);
    if (argumentsOnly)
        return printArguments(job, encoder.path.empty() ? "lame" : encoder.path);
    return runJob(std::move(job), encoder.path);
}

const rhcli::Registration reg {"convert", "convert P.rhof --ausgabe ORDNER [--typ abr|cbr|vbr|wav] [Optionen] [Bereich]",
                               "Audiodateien mit LAME nach MP3 oder WAV konvertieren (wie \"Audiodateien konvertieren\")",
                               &runConvert};

} // namespace
