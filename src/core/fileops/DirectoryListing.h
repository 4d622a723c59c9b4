#pragma once
// The entries of one folder, shared by the directory walk and the directory search.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rh {

struct ListedEntry {
    enum class Kind { File, Directory };
    std::string name;
    Kind kind = Kind::File;
};

// The regular files and folders of a folder (links followed) in the file system's order,
// without "." and "..". Other entries (pipes, sockets, devices, dangling links) are left out:
// opening a pipe would block the reader. A folder that cannot be listed gives nothing.
std::vector<ListedEntry> listDirectory(const std::string& folder);

// Folders entered so far, so that a link back up the tree is not followed round and round.
class VisitedFolders {
public:
    // False when the folder was entered before or cannot be looked at.
    bool enter(const std::string& folder);

private:
    std::set<std::pair<uint64_t, uint64_t>> m_seen; // device and inode
};

// The folder with one trailing "/" ("" stays "" so that names stay relative).
std::string withTrailingSlash(std::string folder);

} // namespace rh
