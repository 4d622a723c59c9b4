/*
 * Splits the project type's document string into its parts and derives the names the program shows
 * from it. Each derived name falls back to a built-in text when its part is empty. The parsed
 * string is cached on first use.
 */
#include "core/app/DocumentStrings.h"

#include "core/base/PathText.h"
#include "core/base/StringTable.h"

namespace rh {

DocumentStrings parseDocumentStrings(std::string_view text)
{
    std::string* fields[7];
    DocumentStrings s;
    fields[0] = &s.windowTitle;
    fields[1] = &s.docName;
    fields[2] = &s.fileNewName;
    fields[3] = &s.filterName;
    fields[4] = &s.filterExt;
    fields[5] = &s.typeId;
    fields[6] = &s.typeName;
    size_t start = 0;
    // Fills the parts in order from the newline-separated lines: "a\nb" sets only windowTitle and
    // docName. Any text after a seventh line break is ignored.
    for (std::string* field : fields) {
        if (start > text.size())
            break;
        const size_t end = text.find('\n', start);
        *field = std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return s;
}

const DocumentStrings& projectDocumentStrings()
{
    // Loaded and parsed once, on the first call; later changes to string 128 are not seen.
    static const DocumentStrings strings = parseDocumentStrings(loadString(128));
    return strings;
}

std::string untitledProjectName()
{
    const std::string& own = projectDocumentStrings().docName;
    return own.empty() ? std::string("Unbenannt") : own;
}

std::string projectTitle(std::string_view path)
{
    if (path.empty())
        return untitledProjectName();
    // When the path gives an empty file name, the untitled name is used, as for a project with no
    // path.
    const std::string name = SplitPath::of(path).fileName();
    return name.empty() ? untitledProjectName() : name;
}

std::string mainWindowTitle(std::string_view path)
{
    const std::string& app = projectDocumentStrings().windowTitle;
    // An empty windowTitle part falls back to "Rillenhof", e.g. "Mix.rhof[*] - Rillenhof".
    return projectTitle(path) + "[*] - " + (app.empty() ? std::string("Rillenhof") : app);
}

std::string withProjectExtension(std::string_view path)
{
    // A path that already has any extension is kept, so "a.mp3" stays "a.mp3". "Mix" becomes "Mix"
    // plus filterExt, or "Mix.rhof" when that part is empty.
    if (path.empty() || !SplitPath::of(path).ext.empty())
        return std::string(path);
    const std::string& ext = projectDocumentStrings().filterExt;
    return std::string(path) + (ext.empty() ? std::string(".rhof") : ext);
}

} // namespace rh
