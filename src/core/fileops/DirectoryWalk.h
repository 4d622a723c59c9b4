#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace rh {

// A file met by the directory walk.
struct DirectoryEntry {
    std::string name;     // file name with extension
    std::string path;     // folder + name
    uint64_t size = 0;    // bytes (0 when the walk was asked for names only)
    int64_t modified = 0; // modification time, seconds since 1970 (likewise)
};

// What the walk finds out of each file: its size and time (one stat each), or its name only
// for a caller that opens the files anyway.
enum class WalkDetails { SizeAndTime, NamesOnly };

// Gets each file and its folder (with a trailing "/"); returns false to stop the whole walk.
using WalkCallback = std::function<bool(const DirectoryEntry& file, const std::string& folder)>;

// Walks the files of a folder in the file system's order. With `recurse`, each subfolder is
// walked where it is met, before the remaining entries (depth first); a folder reached a
// second time through a link is skipped. Returns false when the callback stopped the walk.
bool walkDirectory(const std::string& folder, bool recurse, const WalkCallback& onFile,
                   WalkDetails details = WalkDetails::SizeAndTime);

} // namespace rh
