/*
 * Finds audio files for the project. scanExtensions turns the chosen types into an extension list,
 * scanFolder walks a tree and keeps the names scanMatches accepts, and compareWithProject marks
 * each found path against the key set that projectPathKeys builds from the project's records.
 * expandDroppedPaths handles drops instead: it joins the same list into one semicolon-separated
 * string for the directory search and for the check on single files.
 */
#include "core/audio/AudioScan.h"

#include "core/base/PathText.h"
#include "core/base/Ports.h"
#include "core/base/Text.h"
#include "core/catalogue/DirectorySubstitution.h"
#include "core/catalogue/ListData.h"
#include "core/fileops/DirectorySearch.h"
#include "core/fileops/DirectoryWalk.h"

#include <sys/stat.h>

namespace rh {

std::vector<std::string> scanExtensions(const FileTypeChoice& t)
{
    std::vector<std::string> list;
    if (t.wav) list.push_back(".WAV");
    if (t.mp3) list.push_back(".MP3");
    if (t.midi) {
        list.push_back(".MIDI");
        list.push_back(".MID");
    }
    if (t.wma) list.push_back(".WMA");
    if (t.m4a) list.push_back(".M4A");
    if (t.flac) list.push_back(".FLAC");
    if (t.ogg) {
        list.push_back(".OGG");
        list.push_back(".OGA");
    }
    if (t.opus) list.push_back(".OPUS");
    // Only ".AIF" is listed, because scanMatches compares prefixes and so ".AIFF" matches it as
    // well.
    if (t.aiff) list.push_back(".AIF");
    return list;
}

bool scanMatches(std::string_view fileName, const std::vector<std::string>& extensions)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // Example: "Song.Mp3" gives ".MP3", which matches; "a.mp3.bak" gives ".BAK" and does not.
    const std::string ext = toUpperCodePage(fileName.substr(dot));
    for (const std::string& e : extensions)
        if (ext.compare(0, e.size(), e) == 0)
            return true;
    return false;
}

std::vector<ScanEntry> scanFolder(const std::string& folder, bool recurse, const std::vector<std::string>& extensions,
                                  ProgressPort* cancel, const std::function<void(size_t)>& onFound)
{
    std::vector<ScanEntry> entries;
    // An empty list returns at once, without walking the folder.
    if (extensions.empty())
        return entries;
    Ticker ticker(std::chrono::milliseconds(100));
    walkDirectory(folder, recurse, [&](const DirectoryEntry& file, const std::string&) {
        if (!scanMatches(file.name, extensions))
            return true;
        ScanEntry e;
        e.path = file.path;
        e.facts.known = false; // read with the file: one stat less for each
        entries.push_back(std::move(e));
        if (onFound)
            onFound(entries.size());
        // Returning false stops the walk. cancelRequested is asked only when the 100 ms ticker
        // reports due, so not once per file.
        return !(cancel && ticker.due() && cancel->cancelRequested());
    }, WalkDetails::NamesOnly);
    return entries;
}

std::unordered_set<std::string> projectPathKeys(const std::vector<const CListData*>& records, const CProjektData& parameters)
{
    std::unordered_set<std::string> keys;
    keys.reserve(records.size() * 2);
    for (const CListData* r : records)
        keys.insert(resolveAudioPath(parameters, r->dateiname()));
    return keys;
}

std::vector<ScanRow> compareWithProject(const std::vector<ScanEntry>& entries,
                                        const std::unordered_set<std::string>& projectKeys, bool onlyNew)
{
    std::vector<ScanRow> rows;
    rows.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Example: for entries a and b with only a in the project, onlyNew gives [{1, selected}];
        // otherwise the result is [{0, not selected}, {1, selected}].
        const bool present = projectKeys.contains(entries[i].path);
        if (present && onlyNew)
            continue;
        rows.push_back({i, !present});
    }
    return rows;
}

std::vector<std::string> expandDroppedPaths(const std::vector<std::string>& paths, const FileTypeChoice& types,
                                            ProgressPort* cancel)
{
    // WAV and MP3 alone give ".WAV;.MP3;", the form that DirectorySearch and extensionListed take.
    std::string listed;
    for (const std::string& e : scanExtensions(types))
        listed += e + ";";
    std::vector<std::string> found;
    for (const std::string& p : paths) {
        struct stat st {};
        // Paths that cannot be stat'ed are skipped silently.
        if (::stat(p.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            // With no type enabled a folder is skipped, but a single ".RHOF" file is still taken
            // below.
            if (listed.empty())
                continue;
            DirectorySearch search;
            search.extensions = listed;
            search.cancel = cancel;
            if (cancel)
                search.progress = [cancel, &found](const std::string&) {
                    // Reports the number of files found so far as the position; the callback
                    // always returns false.
                    cancel->position(static_cast<int>(found.size()));
                    return false;
                };
            if (!searchDirectory(p, search, found))
                break;
        } else if (const std::string name = SplitPath::of(p).fileName();
                   extensionListed(name, listed) || extensionListed(name, ".RHOF;")) {
            found.push_back(p);
        }
    }
    return found;
}

} // namespace rh
