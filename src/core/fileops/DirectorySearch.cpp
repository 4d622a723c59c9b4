/*
 * Collects matching files depth first. search reports each folder, skips one already entered,
 * lists it, recurses into subfolders where they appear and matches files against the extension
 * list. The ESC port (checked before each entry) or the progress callback can end it, and the
 * false return then travels up through every recursion level.
 */
#include "core/fileops/DirectorySearch.h"

#include "core/base/Ports.h"
#include "core/base/Text.h"
#include "core/fileops/DirectoryListing.h"

#include <string_view>

namespace rh {
namespace {

bool search(const std::string& folder, const DirectorySearch& s, std::vector<std::string>& found,
            VisitedFolders& visited)
{
    // The report comes before the visited check, so a folder reached again through a link is
    // reported once more.
    if (s.progress && s.progress(folder))
        return false;
    if (!visited.enter(folder))
        return true;
    for (const ListedEntry& e : listDirectory(folder)) {
        if (s.cancel && s.cancel->cancelRequested())
            return false;
        const std::string path = folder + e.name;
        if (e.kind == ListedEntry::Kind::Directory) {
            // Subfolders are never matched against the extensions; with recurse off they are just
            // skipped.
            if (s.recurse && !search(withTrailingSlash(path), s, found, visited))
                return false;
            continue;
        }
        if (!extensionListed(e.name, s.extensions))
            continue;
        found.push_back(path);
        if (s.progress && s.progress(path))
            return false;
    }
    return true;
}

} // namespace

bool searchDirectory(const std::string& folder, const DirectorySearch& s, std::vector<std::string>& found)
{
    VisitedFolders visited;
    return search(withTrailingSlash(folder), s, found, visited);
}

bool extensionListed(const std::string& fileName, const std::string& extensions)
{
    if (extensions.empty())
        return true;
    // The last dot decides, and the extension keeps it to match the list's form: "a.b.wav" gives
    // ".wav".
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Whole entries only: ".P3" must not match inside ".MP3;".
    const std::string ext = toUpperCodePage(std::string_view(fileName).substr(dot));
    // Each entry runs up to the next ";". For ".WAV;.MP3;" and "song.mp3", ext is ".MP3": the
    // first compare fails, the prefix drops to ".MP3;", and the second matches.
    std::string_view list = extensions;
    while (!list.empty()) {
        const size_t end = list.find(';');
        if (list.substr(0, end) == ext)
            return true;
        // A list without a final ";" still has its last entry compared before the loop ends.
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return false;
}

} // namespace rh
