// rillenhof-cli update DATEI.rhof [ORDNER...]: "Abgleichen" - the project brought up to date with
// its folders (the folders remembered for it when none are given): changed files read again,
// new files appended, moved files followed, rows without a file marked or removed.
#include "cli/Command.h"
#include "cli/FileTypeOption.h"
#include "cli/InterruptProgress.h"
#include "cli/RecordTable.h"
#include "cli/SaveTarget.h"
#include "core/base/StringTable.h"
#include "core/catalogue/SettingsFile.h"
#include "core/document/RillenhofDoc.h"
#include "core/sync/SyncFolders.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

const std::string kUsage = std::string("Aufruf: rillenhof-cli update DATEI.rhof [ORDNER...] [--probelauf] "
                                       "[--fehlende-entfernen] [--typen LISTE] [--liste] ")
    + rhcli::SaveTarget::kUsage;

// project is the first plain argument. Later plain arguments are folders, stored absolute and
// normalised.
struct UpdateArgs {
    std::string project;
    std::vector<std::string> folders;
    rh::FileTypeChoice types;
    bool trialRun = false;
    bool removeMissing = false;
    bool list = false;
};

// Makes a folder string independent of how it was typed. From /home/x, "music/../audio/" becomes
// "/home/x/audio/" and then "/home/x/audio". The loop drops trailing slashes but keeps a lone "/".
std::string absoluteNormal(const std::string& path)
{
    std::string p = std::filesystem::absolute(path).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// "--typen" consumes the next argument. As the last argument it falls to the dash check and fails,
// as does any other unknown option.
std::optional<UpdateArgs> parse(const rhcli::Args& args)
{
    UpdateArgs a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (s == "--typen" && i + 1 < args.size()) {
            if (!rhcli::parseFileTypes(args[++i], a.types))
                return std::nullopt;
        } else if (s == "--probelauf")
            a.trialRun = true;
        else if (s == "--fehlende-entfernen")
            a.removeMissing = true;
        else if (s == "--liste")
            a.list = true;
        else if (!s.empty() && s[0] == '-')
            return std::nullopt;
        else if (a.project.empty())
            a.project = s;
        else
            a.folders.push_back(absoluteNormal(s));
    }
    if (a.project.empty())
        return std::nullopt;
    return a;
}

// Counts and the optional --liste lines go to stdout. Files that name several rows and unreadable
// files go to stderr, the latter under string-table entry 329.
void printSummary(const rh::SyncSummary& s, bool list)
{
    std::printf("%s\n", rh::syncCountsText(s).c_str());
    if (s.removed > 0)
        std::printf("%zu fehlende Zeilen entfernt\n", s.removed);
    if (list)
        for (const rh::SyncListLine& line : s.lines)
            std::printf("%s\n", rh::syncLineText(line).c_str());
    if (!s.doubled.empty()) {
        std::fprintf(stderr, "Dateien, die mehrere Zeilen nennen:\n");
        for (const std::string& p : s.doubled)
            std::fprintf(stderr, "%s\n", p.c_str());
    }
    if (!s.unreadable.empty()) {
        std::fprintf(stderr, "%s:\n", std::string(rh::loadString(329)).c_str());
        for (const std::string& p : s.unreadable)
            std::fprintf(stderr, "%s\n", p.c_str());
    }
}

int runUpdate(const rhcli::Args& given)
{
    rhcli::Args argList = given;
    rhcli::SaveTarget target;
    // The save-target options are handled by take on the same list before parse sees it.
    if (!target.take(argList))
        return 1;
    auto args = parse(argList);
    if (!args)
        return rhcli::fail(kUsage);
    if (!target.mayWrite(args->project))
        return 1;
    // The normalised project path is the key for remembered folders, so "p.rhof" and "./p.rhof"
    // find the same entry.
    const std::string projectKey = absoluteNormal(args->project);
    const bool named = !args->folders.empty();
    if (!named)
        args->folders = rh::rememberedFolders(rh::settings(), projectKey);
    if (args->folders.empty())
        return rhcli::fail("Keine Ordner angegeben, und für dieses Projekt sind keine gespeichert.");
    // A folder that is not there (a drive not mounted) would make every row of it "missing".
    for (const std::string& folder : args->folders) {
        struct stat st {};
        // Every folder must be an existing directory before the project is opened.
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return rhcli::fail(rh::tr(347, folder));
    }

    rhcli::InterruptProgress progress;
    rh::CRillenhofDoc doc;
    if (!rhcli::openDocumentOrReport(doc, args->project))
        return 1;
    target.remember(doc);
    // Only the progress slot is filled, so the sync can report and be interrupted.
    doc.setEnvironment({&progress, nullptr, nullptr, nullptr, nullptr, nullptr});

    rh::CRillenhofDoc::SyncChoice choice;
    choice.trialRun = args->trialRun;
    choice.removeMissing = args->removeMissing;
    const rh::SyncSummary summary = doc.syncProject({args->folders, args->types}, choice);
    // A stopped folder walk ends the command before anything is saved or remembered.
    if (summary.walkStopped)
        return rhcli::kExitInterrupted;

    int saved = 0;
    // A trial run saves nothing and remembers no folders. Folders given on the command line are
    // remembered only after a save that returned 0 or kExitSavedBeside.
    if (!args->trialRun) {
        saved = target.save(doc, args->project);
        if (saved != 0 && saved != rhcli::kExitSavedBeside)
            return saved;
        if (named)
            rh::rememberFolders(rh::settings(), projectKey, args->folders);
    }
    // The summary is printed even when the result was saved beside the project. That save code is
    // then returned ahead of the interrupt and unreadable-file codes.
    printSummary(summary, args->list);
    if (saved != 0)
        return saved;
    if (summary.stopped)
        return rhcli::kExitInterrupted;
    // Exit 3 marks a finished update with unreadable files.
    return summary.unreadable.empty() ? 0 : 3;
}

const rhcli::Registration reg {"update",
                               "update DATEI.rhof [ORDNER...] [--probelauf] [--fehlende-entfernen] [--typen LISTE] "
                               "[--liste] [-o AUS.rhof [--ueberschreiben]]",
                               "Projekt mit seinen Ordnern abgleichen (neue, geänderte, verschobene und fehlende Dateien)",
                               &runUpdate};

} // namespace
