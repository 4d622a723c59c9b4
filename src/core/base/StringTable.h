#pragma once
// The program's German texts, loaded by number.
#include "core/base/Format.h"

#include <string>
#include <string_view>

namespace rh {

// The text with that number; empty when there is none.
std::string_view loadString(int id);
bool hasString(int id);

// A menu prompt and its tooltip are the two halves of one entry, split at "\n".
std::string_view promptPart(std::string_view entry);
std::string_view tooltipPart(std::string_view entry);

// The text of an entry filled in printf style: rh::tr(331, count).
template <typename... Args>
std::string tr(int id, const Args&... args)
{
    return format(loadString(id), args...);
}

} // namespace rh
