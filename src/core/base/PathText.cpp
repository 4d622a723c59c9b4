/*
 * Recognises paths written the Windows way by their start, and only for those treats "\" as a
 * separator when splitting, converting to native form and joining. parentFolder takes a native
 * path and looks only at "/".
 */
#include "core/base/PathText.h"

namespace rh {

bool isWindowsPath(std::string_view path)
{
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\')
        return true;
    return path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string_view separatorsOf(std::string_view path)
{
    return isWindowsPath(path) ? "/\\" : "/";
}

SplitPath SplitPath::of(std::string_view path)
{
    SplitPath s;
    const std::string_view separators = separatorsOf(path);
    // A UNC path ("\\server") has no drive, so only a letter and colon are cut off.
    if (path.size() >= 2 && path[1] == ':' && isWindowsPath(path)) {
        s.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const size_t lastSep = path.find_last_of(separators);
    std::string_view file = path;
    if (lastSep != std::string_view::npos) {
        s.dir = std::string(path.substr(0, lastSep + 1));
        file = path.substr(lastSep + 1);
    }
    // The last dot of the file name starts the extension: "C:\Musik\a.b.mp3" gives "C:",
    // "\Musik\", "a.b" and ".mp3", and ".x" gives an empty name.
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) {
        s.name = std::string(file);
    } else {
        s.name = std::string(file.substr(0, dot));
        s.ext = std::string(file.substr(dot));
    }
    return s;
}

std::string nativePath(std::string_view storedPath)
{
    std::string p(storedPath);
    if (!isWindowsPath(storedPath))
        return p;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    const bool windows = isWindowsPath(folder);
    const auto separator = [windows](char c) { return c == '/' || (windows && c == '\\'); };
    std::string out(folder);
    while (!name.empty() && separator(name.front()))
        name.remove_prefix(1);
    if (out.empty())
        return std::string(name);
    if (!separator(out.back()))
        out.push_back(windows && out.find('/') == std::string::npos ? '\\' : '/');
    out.append(name);
    return out;
}

std::string parentFolder(const std::string& nativePath)
{
    const size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : nativePath.substr(0, slash);
}

} // namespace rh
