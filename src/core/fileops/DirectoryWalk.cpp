/*
 * Walks folders depth first, handing each file and its folder to the callback. The shared
 * VisitedFolders skips a folder entered before, and a false from the callback returns false
 * through every recursion level.
 */
#include "core/fileops/DirectoryWalk.h"

#include "core/fileops/DirectoryListing.h"

#include <sys/stat.h>

namespace rh {
namespace {

bool walk(const std::string& folder, bool recurse, const WalkCallback& onFile, WalkDetails details,
          VisitedFolders& visited)
{
    if (!visited.enter(folder))
        return true;
    for (const ListedEntry& e : listDirectory(folder)) {
        DirectoryEntry file {e.name, folder + e.name};
        if (e.kind == ListedEntry::Kind::Directory) {
            if (recurse && !walk(withTrailingSlash(file.path), recurse, onFile, details, visited))
                return false;
            continue;
        }
        // NamesOnly leaves size and modified at 0 and saves one stat per file.
        if (details == WalkDetails::SizeAndTime) {
            struct stat st {};
            if (::stat(file.path.c_str(), &st) != 0)
                continue; // gone since the folder was listed
            file.size = static_cast<uint64_t>(st.st_size);
            file.modified = static_cast<int64_t>(st.st_mtim.tv_sec);
        }
        if (!onFile(file, folder))
            return false;
    }
    return true;
}

} // namespace

bool walkDirectory(const std::string& folder, bool recurse, const WalkCallback& onFile, WalkDetails details)
{
    VisitedFolders visited;
    return walk(withTrailingSlash(folder), recurse, onFile, details, visited);
}

} // namespace rh
