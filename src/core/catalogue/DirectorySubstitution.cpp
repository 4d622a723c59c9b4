#include "core/catalogue/DirectorySubstitution.h"

#include "core/base/PathText.h"
#include "core/base/Text.h"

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

bool applyDirectorySubstitution(const CProjektData& parameters, std::string& path)
{
    const size_t n = parameters.count();
    if (n == 0)
        return false;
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
        path.replace(begin, end - begin, parameters.m_listNeu[i]);
        return true;
    }
    return false;
}

std::string resolveAudioPath(const CProjektData& parameters, std::string_view storedPath)
{
    std::string path(storedPath);
    applyDirectorySubstitution(parameters, path);
    // Backslash is an ordinary file-name character here, so a path stored by the Windows
    // program ("D:\Audio\a.mp3") only names the intended file with slashes ("D:/Audio/a.mp3").
    // A drive letter stays text; the user maps it away with a substitution entry
    // (e.g. "D:\Audio" -> "/home/me/Audio").
    return rh::nativePath(path);
}
