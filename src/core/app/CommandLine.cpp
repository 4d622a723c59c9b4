/*
 * Turns the desktop program's arguments into the one project file to open plus a list of ignored
 * arguments. Each argument is classified in turn, and only the first file name is resolved to a
 * path through the file-URL and working-folder helpers below.
 */
#include "core/app/CommandLine.h"

#include <cctype>
#include <filesystem>

namespace rh {
namespace {

// "%41" and friends of a file URL back to bytes; anything malformed stays as it is.
std::string percentDecoded(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The escape is taken only when both characters after '%' exist and are hex digits:
        // "a%20b" gives "a b", while a trailing "%4" is copied unchanged.
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string localPath(const std::string& arg, const std::string& workingDir)
{
    std::string path = arg;
    constexpr std::string_view kFileUrl = "file://";
    if (path.rfind(kFileUrl, 0) == 0)
        path = percentDecoded(std::string_view(path).substr(kFileUrl.size()));
    std::filesystem::path p(path);
    // With an empty working folder a relative path stays relative. `lexically_normal` folds "."
    // and ".." in the text only, without looking at the disk.
    if (p.is_relative() && !workingDir.empty())
        p = std::filesystem::path(workingDir) / p;
    return p.lexically_normal().string();
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& workingDir)
{
    CommandLine cl;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
            continue;
        }
        // Empty arguments are ignored. A lone "-" counts as a file name, and after "--" so does
        // "-x". Once a project file is set, every later argument is ignored.
        if (arg.empty() || (options && arg.size() > 1 && arg[0] == '-') || !cl.projectFile.empty()) {
            cl.ignored.push_back(arg);
            continue;
        }
        cl.projectFile = localPath(arg, workingDir);
    }
    return cl;
}

} // namespace rh
