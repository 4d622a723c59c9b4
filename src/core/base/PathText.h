#pragma once
// Paths as the catalogue stores them. A project made on Windows holds "C:\Musik\a.mp3" or
// "\\server\share\a.mp3"; a path read from a folder here is "/home/x/Musik/AC\DC.mp3", where
// the "\" is a character of the file name. So only a path written the Windows way (a drive
// letter and colon, or "\\", at its start) is split at "\" as well as "/"; every other path is
// split at "/" alone and used byte for byte (docs/paths.md).
#include <string>
#include <string_view>

namespace rh {

// Whether a path is written the Windows way: it begins with a drive ("C:") or with "\\".
bool isWindowsPath(std::string_view path);

// The characters that separate the folders of `path`: "/\" in a Windows path, else "/".
std::string_view separatorsOf(std::string_view path);

// Whether `c` is a separator in `path` (see separatorsOf).
inline bool isSeparatorIn(std::string_view path, char c)
{
    return c == '/' || (c == '\\' && isWindowsPath(path));
}

struct SplitPath {
    std::string drive; // "C:" or empty; a drive is only a leading letter and colon
    std::string dir;   // with leading and trailing separator, as written
    std::string name;  // file name without extension
    std::string ext;   // extension with its dot, or empty

    static SplitPath of(std::string_view path);
    std::string folder() const { return drive + dir; }   // with trailing separator
    std::string fileName() const { return name + ext; }  // name and extension
};

// The stored path made native for this system: a Windows path gets "/" for every "\", any
// other path stays as it is. (Directory substitution happens before this, in the project's
// parameters; resolveAudioPath does both.)
std::string nativePath(std::string_view storedPath);

// Joins a folder and a name with exactly one separator between them (the folder's own
// separator style is kept; '/' when the folder has none). Separators of the folder's kind at
// the start of the name are dropped.
std::string joinPath(std::string_view folder, std::string_view name);

// The folder of a native path without its trailing slash: "." for a bare name, "/" at the root.
std::string parentFolder(const std::string& nativePath);

} // namespace rh
