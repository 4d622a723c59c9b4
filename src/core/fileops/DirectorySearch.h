#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rh {

class ProgressPort;

struct DirectorySearch {
    // Upper-case extensions, each followed by ";" (".WAV;.MP3;"); empty collects every file.
    std::string extensions;
    bool recurse = true;
    // When given, the search stops once it reports ESC (asked before every entry).
    ProgressPort* cancel = nullptr;
    // When given, told each folder before it is searched and each file collected; an answer
    // of true ends the search.
    std::function<bool(const std::string& path)> progress;
};

// Collects the files of a folder (native path) whose extension is one of the list, appending
// their paths to `found` in the file system's order, subfolders where they are met. Returns
// false when ESC or the progress callback ended the search; what was found so far stays.
bool searchDirectory(const std::string& folder, const DirectorySearch& search, std::vector<std::string>& found);

// Whether a file name's extension is one of a ".WAV;.MP3;" list (case ignored as the code
// page does it). A name without extension never is; an empty list takes everything.
bool extensionListed(const std::string& fileName, const std::string& extensions);

} // namespace rh
