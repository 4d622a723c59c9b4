#include "core/sync/SyncFolders.h"

#include "core/base/PercentEncoding.h" // percentDecoded
#include "core/catalogue/Profile.h"

#include <algorithm>
#include <filesystem>

namespace rh {
namespace {

constexpr std::string_view kSection = "Abgleichen";

// Keys compare without regard to case and end at "=", values at ";": every such byte, the
// capitals and the blank that separates the folders are written as escapes, so that two
// paths never share a key and each folder reads back byte for byte.
std::string escaped(std::string_view path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '/' || b == '.' || b == '_' || b == '-') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        }
    }
    return out;
}

// The project's absolute path, so that "a.rhof" and "./a.rhof" share their folders.
std::string keyOf(const std::string& projectPath)
{
    return escaped(std::filesystem::absolute(projectPath).lexically_normal().string());
}

std::string withoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::vector<std::string> rememberedFolders(const Profile& settings, const std::string& projectPath)
{
    std::vector<std::string> folders;
    const std::string value = settings.getString(kSection, keyOf(projectPath), "");
    size_t start = 0;
    while (start < value.size()) {
        size_t blank = value.find(' ', start);
        if (blank == std::string::npos)
            blank = value.size();
        if (blank > start)
            folders.push_back(percentDecoded(std::string_view(value).substr(start, blank - start)));
        start = blank + 1;
    }
    return folders;
}

void rememberFolders(Profile& settings, const std::string& projectPath, const std::vector<std::string>& folders)
{
    if (projectPath.empty())
        return;
    std::vector<std::string> known = rememberedFolders(settings, projectPath);
    const size_t before = known.size();
    for (const std::string& given : folders) {
        const std::string f = withoutTrailingSlash(given);
        if (!f.empty() && std::find(known.begin(), known.end(), f) == known.end())
            known.push_back(f);
    }
    if (known.size() == before)
        return;
    std::string value;
    for (const std::string& f : known) {
        if (!value.empty())
            value += ' ';
        value += escaped(f);
    }
    settings.writeString(kSection, keyOf(projectPath), value);
}

} // namespace rh
