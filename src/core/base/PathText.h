#pragma once
// Paths as the catalogue stores them: a project made on Windows holds "C:\Musik\a.mp3",
// one made here "/home/x/Musik/a.mp3". Splitting accepts both separators.
#include <string>
#include <string_view>

namespace rh {

struct SplitPath {
    std::string drive; // "C:" or empty; a drive is only a leading letter and colon
    std::string dir;   // with leading and trailing separator, as written
    std::string name;  // file name without extension
    std::string ext;   // extension with its dot, or empty

    static SplitPath of(std::string_view path);
    std::string folder() const { return drive + dir; }   // with trailing separator
    std::string fileName() const { return name + ext; }  // name and extension
};

inline bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

// The stored path made native for this system: backslashes become slashes.
// (Directory substitution happens before this, in the project's parameters.)
std::string nativePath(std::string_view storedPath);

// Joins a folder and a name with exactly one separator between them (the folder's own
// separator style is kept; '/' when the folder has none).
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace rh
