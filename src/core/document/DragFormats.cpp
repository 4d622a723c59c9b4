#include "core/document/DragFormats.h"

#include "core/catalogue/ArchiveSink.h"
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/ProjectWriter.h"

namespace rh {
namespace {

bool keptInUri(unsigned char c)
{
    // RFC 3986 unreserved characters and the path separator; every other byte is escaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::string buildRecordStream(const CProjektData& params, std::span<CListData* const> rows, ProgressPort& progress)
{
    MemorySink sink;
    {
        ArchiveWriter ar(sink);
        writeProject(ar, params, rows, rows, progress);
    }
    return sink.bytes();
}

std::string fileUriList(const std::vector<std::string>& nativePaths)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string list;
    for (const std::string& path : nativePaths) {
        list += "file://";
        for (const char ch : path) {
            const auto c = static_cast<unsigned char>(ch);
            if (keptInUri(c)) {
                list.push_back(ch);
            } else {
                list.push_back('%');
                list.push_back(kHex[c >> 4]);
                list.push_back(kHex[c & 15]);
            }
        }
        list += "\r\n";
    }
    return list;
}

std::vector<std::string> pathsFromUriList(std::string_view uriList)
{
    std::vector<std::string> paths;
    size_t pos = 0;
    while (pos < uriList.size()) {
        size_t end = uriList.find('\n', pos);
        if (end == std::string_view::npos)
            end = uriList.size();
        std::string_view line = uriList.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\0'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || !startsWithNoCase(line, "file:"))
            continue;
        line.remove_prefix(5);
        if (line.substr(0, 2) == "//") {
            line.remove_prefix(2);
            const size_t slash = line.find('/');
            const std::string_view host = line.substr(0, slash);
            if (slash == std::string_view::npos || !(host.empty() || startsWithNoCase(host, "localhost")))
                continue; // a file on another computer
            if (!host.empty() && host.size() != 9)
                continue;
            line.remove_prefix(slash);
        }
        if (line.empty() || line.front() != '/')
            continue;
        paths.push_back(percentDecoded(line));
    }
    return paths;
}

} // namespace rh
