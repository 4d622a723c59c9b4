/*
 * Finds texts by number in a constant table filled from the included data file, and splits an
 * entry into prompt and tooltip at its first newline.
 */
#include "core/base/StringTable.h"

#include <algorithm>
#include <iterator>

namespace rh {
namespace {

struct StringEntry {
    int id;
    const char8_t* text; // UTF-8
};

constexpr StringEntry kStrings[] = {
#include "core/base/StringTableData.inc"
};

} // namespace

std::string_view loadString(int id)
{
    // lower_bound is a binary search, so the data file must list ids in ascending order or lookups
    // miss entries.
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const StringEntry& e, int v) { return e.id < v; });
    if (it == std::end(kStrings) || it->id != id)
        return {};
    return reinterpret_cast<const char*>(it->text);
}

bool hasString(int id)
{
    // An entry present with an empty text counts as missing.
    return !loadString(id).empty();
}

std::string_view promptPart(std::string_view entry)
{
    return entry.substr(0, entry.find('\n'));
}

std::string_view tooltipPart(std::string_view entry)
{
    const size_t nl = entry.find('\n');
    // "Open\nOpens a file" gives the prompt "Open" and the tooltip "Opens a file"; without a
    // newline the tooltip is empty.
    return nl == std::string_view::npos ? std::string_view() : entry.substr(nl + 1);
}

} // namespace rh
