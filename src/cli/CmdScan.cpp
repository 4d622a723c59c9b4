// rillenhof-cli scan ORDNER... -o PROJEKT.rhof: reads folder trees into a project file (new
// files are appended to an existing project), prints a summary and lists unreadable files.
#include "cli/CliProject.h"
#include "cli/FileTypeOption.h"
#include "cli/Command.h"
#include "cli/InterruptProgress.h"
#include "cli/SaveTarget.h"
#include "core/audio/AudioScan.h"
#include "core/base/StringTable.h"
#include "core/base/Text.h"
#include "core/catalogue/ProjectWriter.h"
#include "core/catalogue/SettingsFile.h"
#include "core/sync/SyncFolders.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace {

struct ScanArgs {
    std::vector<std::string> folders;
    std::string output;
    rh::FileTypeChoice types;
    bool recurse = true;
    bool onlyNew = false;
};

// Returns nothing for an unknown dash option, for -o or --typen given as the last word (they then
// fall through to the dash test), or when folders or output are missing. A later -o replaces an
// earlier one.
std::optional<ScanArgs> parse(const rhcli::Args& args)
{
    ScanArgs a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if ((s == "-o" || s == "--ausgabe") && i + 1 < args.size())
            a.output = args[++i];
        else if (s == "--typen" && i + 1 < args.size()) {
            // An invalid type list ends parsing at once.
            if (!rhcli::parseFileTypes(args[++i], a.types))
                return std::nullopt;
        } else if (s == "--ohne-unterverzeichnisse")
            a.recurse = false;
        else if (s == "--nur-neue")
            a.onlyNew = true;
        else if (!s.empty() && s[0] == '-')
            return std::nullopt;
        else // the project keeps full paths
            a.folders.push_back(std::filesystem::absolute(s).lexically_normal().string());
    }
    if (a.folders.empty() || a.output.empty())
        return std::nullopt;
    return a;
}

int runScan(const rhcli::Args& argList)
{
    const auto args = parse(argList);
    if (!args)
        return rhcli::fail("Aufruf: rillenhof-cli scan ORDNER... -o PROJEKT.rhof [--typen mp3,wav,midi,wma,m4a,flac,ogg,opus,aiff] "
                           "[--ohne-unterverzeichnisse] [--nur-neue]");
    // An existing project is read first: new files are appended to it.
    CProjektData params;
    std::vector<std::unique_ptr<CListData>> records;
    // Taken before reading: another program's save meanwhile is never overwritten.
    const rh::ProjectFileStamp loaded = rh::ProjectFileStamp::of(args->output);
    // Without an existing file, params and records stay default and empty, and the whole scan
    // becomes a new project.
    if (loaded.exists) {
        auto project = rhcli::readProjectOrReport(args->output);
        if (!project)
            return 1;
        params = project->params;
        records = std::move(project->records);
    }
    std::vector<const CListData*> existing;
    for (const auto& r : records)
        existing.push_back(r.get());
    // The paths already in the project, used below to tell new files from known ones.
    const auto keys = rh::projectPathKeys(existing, params);

    const auto extensions = rh::scanExtensions(args->types);
    std::vector<rh::ScanEntry> found;
    for (const std::string& folder : args->folders) {
        struct stat fs {};
        // Every folder must exist and be a directory; the first that is not stops the command
        // before any file is read or saved.
        if (::stat(folder.c_str(), &fs) != 0 || !S_ISDIR(fs.st_mode))
            return rhcli::fail(rh::tr(347, folder));
        auto entries = rh::scanFolder(folder, args->recurse, extensions);
        found.insert(found.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    }
    // Each row refers to an entry of found by index; selected marks the files to read.
    const auto rows = rh::compareWithProject(found, keys, args->onlyNew);

    // The new files (those the dialog would select) are read and appended in scan order.
    std::vector<rh::FileJob> jobs;
    for (const rh::ScanRow& row : rows)
        if (row.selected)
            jobs.push_back({found[row.entry].path, found[row.entry].path, found[row.entry].facts});
    // Ctrl-C stops handing out files; what was read by then is kept, as ESC does in the program.
    std::vector<std::unique_ptr<CListData>> read(jobs.size());
    // Tells a file the reader answered without a record (unreadable) from one never handed out
    // after Ctrl-C, which counts neither as added nor as unreadable.
    std::vector<bool> answered(jobs.size(), false);
    const bool shell = rh::settings().getInt("Allgemein", "SHELL", 1) != 0;
    rhcli::InterruptProgress progress;
    rh::AudioRecordReader reader(rh::sharedReaderPool(), shell);
    int done = 0;
    progress.start(static_cast<int>(jobs.size()), 0);
    // Each result goes into its job's slot by index, so the appending below keeps scan order
    // whatever order the results arrive in.
    reader.readMany(jobs, [&](size_t i, std::unique_ptr<CListData> r) {
        read[i] = std::move(r);
        answered[i] = true;
        // done counts answered files, giving the position out of jobs.size().
        progress.position(++done);
        progress.currentFile(jobs[i].storedPath);
    }, [&] { return progress.cancelRequested(); });
    progress.end();

    std::vector<std::string> unreadable;
    size_t added = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (read[i]) {
            records.push_back(std::move(read[i]));
            ++added;
        } else if (answered[i]) {
            unreadable.push_back(jobs[i].storedPath);
        }
    }
    std::vector<CListData*> all;
    for (const auto& r : records)
        all.push_back(r.get());
    // A project that gained nothing stays as it is, byte for byte.
    int saved = 0;
    // A new project is written even when nothing was found, so the output file always exists
    // afterwards. A kExitSavedBeside result still lets the summary print and the folders be
    // remembered; it is returned further down.
    if (added > 0 || !loaded.exists) {
        saved = rhcli::saveProjectInPlace(args->output, loaded, [&](const std::string& path) -> std::optional<std::string> {
            const rh::SaveResult result = rh::saveProjectFile(path, params, all, {}, progress);
            if (result.ok)
                return std::nullopt;
            return result.message;
        });
        if (saved != 0 && saved != rhcli::kExitSavedBeside)
            return saved;
    }
    // Stored under the absolute project path, together with the absolute folders from parse.
    rh::rememberFolders(rh::settings(), std::filesystem::absolute(args->output).string(), args->folders);

    // "neu" counts files handed to the reader and "übernommen" those that produced a record; the
    // difference is the unreadable files plus those skipped after Ctrl-C.
    std::printf("%s\n%zu neu, %zu übernommen, %zu nicht lesbar, %zu Datensätze im Projekt\n",
                rh::tr(338, static_cast<int>(found.size())).c_str(), jobs.size(), added, unreadable.size(),
                records.size());
    if (!unreadable.empty()) {
        std::fprintf(stderr, "%s:\n", std::string(rh::loadString(329)).c_str());
        for (const std::string& p : unreadable)
            std::fprintf(stderr, "%s\n", p.c_str());
    }
    // Exit codes in order of priority: a save result, then the interruption, then 3 for unreadable
    // files.
    if (saved != 0)
        return saved;
    if (progress.cancelRequested())
        return rhcli::kExitInterrupted;
    return unreadable.empty() ? 0 : 3;
}

const rhcli::Registration reg {"scan", "scan ORDNER... -o PROJEKT.rhof [--typen LISTE] [--ohne-unterverzeichnisse] [--nur-neue]",
                               "Audiodateien einlesen und an ein Projekt anhängen", &runScan};

} // namespace
