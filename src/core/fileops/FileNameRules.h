#pragma once
// How tag texts become file and folder names: the name pattern of "Tag - Dateiname", the
// values made safe as single name components, and the checks a new name must pass.
#include <string>
#include <string_view>

class CListData;

namespace rh {

// The pattern with every placeholder replaced, one pass each in this order: %album%, %artist%,
// %comment%, %genre%, %title%, %track% ("%02d"), %year% ("%d"), %search%. A value holding a
// later placeholder is replaced again by that later pass; other text and "%" stay as written.
// Values go in through safeNameComponent.
std::string substituteNamePattern(std::string_view pattern, const CListData& record);

// A tag text as one name component: "/", "\" and NUL become "_" (else "AC/DC" would make a
// folder level, as "\" does in a path stored the Windows way), and "." or ".." as a
// whole becomes "_" (else the name would leave its folder).
std::string safeNameComponent(std::string_view value);

// Why a new file name (name and extension, without folder) cannot be used, or 0 when it can:
enum class NameProblem {
    None,
    Empty,     // nothing before the extension
    TooLong,   // more than 255 bytes
    Separator, // it would make or leave a folder level ("/" or NUL; a "\" is a character)
    DotName,   // "." or ".." before the extension (or as the whole name, which names a folder)
};
NameProblem checkFileName(std::string_view fileName);

// The German reason of a problem, for logs and the command line.
std::string nameProblemText(NameProblem problem);

// True when `path` (native, built by joining `folder` and more) stays inside `folder` once
// "." and ".." levels are resolved by their text.
bool staysInside(std::string_view folder, std::string_view path);

} // namespace rh
