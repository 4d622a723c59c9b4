#include "core/base/PathText.h"

namespace rh {

SplitPath SplitPath::of(std::string_view path)
{
    SplitPath s;
    if (path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        s.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const size_t lastSep = path.find_last_of("/\\");
    std::string_view file = path;
    if (lastSep != std::string_view::npos) {
        s.dir = std::string(path.substr(0, lastSep + 1));
        file = path.substr(lastSep + 1);
    }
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
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    while (!name.empty() && isPathSeparator(name.front()))
        name.remove_prefix(1);
    if (out.empty())
        return std::string(name);
    if (!isPathSeparator(out.back()))
        out.push_back(out.find('\\') != std::string::npos && out.find('/') == std::string::npos ? '\\' : '/');
    out.append(name);
    return out;
}

} // namespace rh
