/*
 * Builds a one-line description of the running Linux system from os-release key=value text and the
 * kernel release given by uname. systemVersion only gathers these inputs, and systemVersionFrom
 * parses and applies the fallbacks, so text can be passed to it directly. The code is always
 * SYSTEM_CODE_LATER.
 */
#include "core/fileops/SystemVersion.h"

#include "core/base/Text.h"

#include <fstream>
#include <map>
#include <sstream>
#include <sys/utsname.h>

namespace rh {
namespace {

// A value of an os-release line: unquoted, or in single or double quotes with backslash
// escapes (the shell-like syntax the file format allows).
std::string unquoted(std::string_view value)
{
    if (value.empty() || (value.front() != '"' && value.front() != '\''))
        return std::string(value);
    const char quote = value.front();
    std::string out;
    // Reading stops at the closing quote, so anything after it is dropped, and a missing closing
    // quote keeps the rest of the text. Inside double quotes a backslash is skipped and the next
    // character kept; single quotes keep backslashes.
    for (size_t i = 1; i < value.size() && value[i] != quote; ++i) {
        if (value[i] == '\\' && quote == '"' && i + 1 < value.size())
            ++i;
        out.push_back(value[i]);
    }
    return out;
}

std::map<std::string, std::string> osReleaseValues(std::string_view text)
{
    std::map<std::string, std::string> values;
    std::istringstream lines {std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        // Comments, blank lines and lines without '=' are skipped. A repeated key keeps its last
        // value.
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        values[line.substr(0, eq)] = unquoted(std::string_view(line).substr(eq + 1));
    }
    return values;
}

std::string readFile(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

SystemVersion systemVersionFrom(std::string_view osRelease, std::string_view kernelRelease)
{
    auto values = osReleaseValues(osRelease);
    std::string name = values["PRETTY_NAME"];
    if (name.empty())
        name = trimmed(values["NAME"] + " " + values["VERSION"]);
    if (name.empty())
        name = "Linux";
    if (!kernelRelease.empty())
        name += " [Kernel " + std::string(kernelRelease) + "]";
    return SystemVersion {name, SYSTEM_CODE_LATER};
}

SystemVersion systemVersion()
{
    std::string osRelease = readFile("/etc/os-release");
    // A missing or unreadable file reads as empty, so the second location is tried.
    if (osRelease.empty())
        osRelease = readFile("/usr/lib/os-release");
    struct utsname u {};
    const std::string kernel = ::uname(&u) == 0 ? u.release : "";
    return systemVersionFrom(osRelease, kernel);
}

} // namespace rh
