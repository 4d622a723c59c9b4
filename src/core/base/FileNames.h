#pragma once
// File-name helpers that look at the disk. Paths given here are native paths.
#include <string>
#include <string_view>

namespace rh {

struct UniqueName {
    std::string path;
    bool changed = false;
};

// While a file (not a directory) of that name exists, the name becomes
// name + "_" + n + extension for n = 1, 2, 3 … ("a.mp3" → "a_1.mp3" → "a_2.mp3").
UniqueName uniqueFileName(std::string_view path);

// The n-th numbered form of a path: "x/a.mp3" with 2 gives "x/a_2.mp3".
std::string numberedFileName(std::string_view path, int n);

// Creates a folder with all missing parents. Refuses a path with a blank before or after
// a separator or a blank at its end ("x /y", "C:\x\ y", "x "); "\" separates only in a
// Windows path (PathText.h). An existing folder is success.
bool createDirectory(std::string_view path);

bool isExistingFile(const std::string& nativePath);
bool isExistingDirectory(const std::string& nativePath);

} // namespace rh
