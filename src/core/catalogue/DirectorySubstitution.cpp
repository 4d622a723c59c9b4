#include "core/catalogue/DirectorySubstitution.h"

#include "core/base/PathText.h"
#include "core/base/Text.h"

#include <algorithm>
#include <vector>

namespace {

// A text in the code page's upper case, one element per character, with the byte offset of
// every character in the original text; upper-casing may change a character's byte length,
// so positions are mapped back through these offsets.
struct FoldedText {
    std::u32string chars;
    std::vector<size_t> offsets; // one per character, plus the text's length at the end
};

FoldedText fold(std::string_view text)
{
    FoldedText f;
    for (size_t i = 0; i < text.size();) {
        f.offsets.push_back(i);
        f.chars.push_back(rh::upperCodePage(rh::nextCodePoint(text, i)));
    }
    f.offsets.push_back(text.size());
    return f;
}

} // namespace

std::optional<SubstitutedPrefix> substituteDirectory(const CProjektData& parameters, std::string& path)
{
    const size_t n = parameters.count();
    if (n == 0)
        return std::nullopt;
    const FoldedText folded = fold(path);
    for (size_t i = 0; i < n; ++i) {
        const std::string& alt = parameters.m_listAlt[i];
        if (!parameters.isActive(i) || alt.empty())
            continue;
        const std::u32string wanted = fold(alt).chars;
        const size_t at = folded.chars.find(wanted);
        if (at == std::u32string::npos)
            continue;
        const size_t begin = folded.offsets[at];
        const size_t end = folded.offsets[at + wanted.size()];
        const std::string& neu = parameters.m_listNeu[i];
        path.replace(begin, end - begin, neu);
        return SubstitutedPrefix {begin, begin + neu.size()};
    }
    return std::nullopt;
}

std::string resolveAudioPath(const CProjektData& parameters, std::string_view storedPath)
{
    std::string path(storedPath);
    const std::optional<SubstitutedPrefix> prefix = substituteDirectory(parameters, path);
    if (!prefix)
        return rh::nativePath(path);
    // A "\" is a separator only in a path written the Windows way ("D:\Audio\a.mp3"); in a
    // path from a folder here it is part of a name. The new prefix was typed for this system
    // and follows its own style; what is left of the stored path follows the stored path's.
    const bool windows = rh::isWindowsPath(storedPath);
    const std::string_view newPrefix = std::string_view(path).substr(prefix->begin, prefix->end - prefix->begin);
    const auto rest = [&](size_t from, size_t to) {
        std::string part = path.substr(from, to - from);
        if (windows)
            std::replace(part.begin(), part.end(), '\\', '/');
        return part;
    };
    return rest(0, prefix->begin) + rh::nativePath(newPrefix) + rest(prefix->end, path.size());
}
