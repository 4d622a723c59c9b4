#include "core/document/DragFormats.h"

#include "core/base/PercentEncoding.h"
#include "core/catalogue/ArchiveSink.h"
#include "core/catalogue/ArchiveWriter.h"
#include "core/catalogue/ProjectWriter.h"

#include <optional>
#include <utility>

namespace rh {
namespace {

// The raw bytes of a URI path, or nothing when one of them would be a NUL ("%00"): no file
// name holds one, and the C library would cut the path there and name another file.
std::optional<std::string> pathBytes(std::string_view uriPath)
{
    std::string path = percentDecoded(uriPath);
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

// Only the bytes of text are folded, and only A to Z, so the prefix must already be given in lower
// case.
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
    std::string list;
    for (const std::string& path : nativePaths)
        list += "file://" + percentEncodedPath(path) + "\r\n";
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
        // Lines may end in LF or CR LF. Trailing CR and NUL bytes are trimmed, and a last line
        // without LF runs to the end of the list.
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
            // Only a host of exactly "localhost", in any case, passes: "localhostx" starts with it
            // but has ten bytes.
            if (!host.empty() && host.size() != 9)
                continue;
            line.remove_prefix(slash);
        }
        if (line.empty() || line.front() != '/')
            continue;
        if (std::optional<std::string> path = pathBytes(line))
            paths.push_back(std::move(*path));
    }
    return paths;
}

} // namespace rh
