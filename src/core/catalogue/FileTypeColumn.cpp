/*
 * Maps the extension of a stored path, upper-cased, to a picture number and a tooltip through one
 * fixed table, so a path has a tooltip exactly when it has a picture.
 */
#include "core/catalogue/FileTypeColumn.h"

#include "core/base/PathText.h"
#include "core/base/Text.h"

#include <array>

namespace rh {
namespace {

struct TypeEntry {
    std::string_view ext;
    int image;
};
constexpr std::array<TypeEntry, 12> kTypes {{
    {".MP3", 0}, {".WAV", 1}, {".MIDI", 2}, {".MID", 2}, {".WMA", 3}, {".M4A", 4},
    {".FLAC", 5}, {".OGG", 6}, {".OGA", 6}, {".OPUS", 7}, {".AIF", 8}, {".AIFF", 8},
}};

const TypeEntry* typeOf(std::string_view path)
{
    const std::string ext = toUpperCodePage(SplitPath::of(path).ext);
    for (const TypeEntry& t : kTypes)
        if (t.ext == ext)
            return &t;
    return nullptr;
}

} // namespace

int fileTypeImage(std::string_view path)
{
    const TypeEntry* t = typeOf(path);
    return t ? t->image : -1;
}

std::string fileTypeTip(std::string_view path)
{
    const TypeEntry* t = typeOf(path);
    // substr(1) drops the dot the table keeps, so ".FLAC" gives "FLAC".
    return t ? std::string(t->ext.substr(1)) : std::string();
}

} // namespace rh
