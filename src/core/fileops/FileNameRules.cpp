/*
 * Turns tag values into file name parts and checks new names. substituteNamePattern fills a
 * pattern's placeholders in a fixed order with values made safe by safeNameComponent.
 * checkFileName tests a name without its folder, and nameProblemText gives its reason. staysInside
 * compares paths by their text only, without touching the disk.
 */
#include "core/fileops/FileNameRules.h"

#include "core/base/Format.h"
#include "core/base/PathText.h"
#include "core/catalogue/ListData.h"

#include <array>
#include <filesystem>
#include <utility>

namespace rh {
namespace {

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value)
{
    // The search resumes after the inserted value, so a value holding its own placeholder is not
    // replaced again and cannot loop: %title% with the value "%title%" stays once.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The limit of one name component, counted in bytes rather than characters.
constexpr size_t kMostNameBytes = 255;

} // namespace

std::string safeNameComponent(std::string_view value)
{
    // Only the value as a whole: "..." or "a..b" stay as they are.
    if (value == "." || value == "..")
        return "_";
    std::string safe(value);
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    return safe;
}

std::string substituteNamePattern(std::string_view pattern, const CListData& r)
{
    // All values are taken before any pass; numbers are formatted here, so track 3 gives "03" and
    // year 0 gives "0".
    const std::array<std::pair<std::string_view, std::string>, 8> passes {{
        {"%album%", std::string(r.album())},
        {"%artist%", std::string(r.interpret())},
        {"%comment%", std::string(r.kommentar())},
        {"%genre%", std::string(r.genre())},
        {"%title%", std::string(r.titel())},
        {"%track%", format("%02d", r.m_nTrack)},
        {"%year%", format("%d", r.m_nJahr)},
        {"%search%", std::string(r.suchbegriff())},
    }};
    std::string text(pattern);
    for (const auto& [placeholder, value] : passes)
        replaceAll(text, placeholder, safeNameComponent(value));
    return text;
}

NameProblem checkFileName(std::string_view fileName)
{
    // Length is checked first, so an overlong name reports TooLong even when it also holds a
    // separator.
    if (fileName.size() > kMostNameBytes)
        return NameProblem::TooLong;
    if (fileName.empty())
        return NameProblem::Empty;
    if (fileName == "." || fileName == "..")
        return NameProblem::DotName;
    // "\" is a character of a name here: a file read from a folder may be called "AC\DC.mp3".
    if (fileName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return NameProblem::Separator;
    // The checks repeat on the part before the extension, which the whole-name checks above cannot
    // see.
    const std::string name = SplitPath::of(fileName).name;
    if (name.empty())
        return NameProblem::Empty;
    if (name == "." || name == "..") // "..mp3": only a dot before the extension
        return NameProblem::DotName;
    return NameProblem::None;
}

std::string nameProblemText(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None: return {};
    case NameProblem::Empty: return "Der neue Dateiname ist leer";
    case NameProblem::TooLong: return "Der neue Dateiname ist länger als 255 Bytes";
    case NameProblem::Separator: return "Der neue Name liegt außerhalb seines Verzeichnisses";
    case NameProblem::DotName: return "Der neue Dateiname besteht vor der Endung nur aus „.“ oder „..“";
    }
    // Reached only with a value outside the enum.
    return {};
}

bool staysInside(std::string_view folder, std::string_view path)
{
    // Trailing slashes are dropped, but a lone "/" stays so that the root keeps its meaning.
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    const std::filesystem::path base = std::filesystem::path(folder).lexically_normal();
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal().lexically_relative(base);
    // An empty result means the paths cannot be related, such as one absolute and one relative; a
    // first "." means the folder itself, and a first ".." means the path climbs out. All three
    // count as outside. With folder /m, the path /m/a/../b gives b (inside), and /m/../x gives
    // ../x (outside).
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

} // namespace rh
