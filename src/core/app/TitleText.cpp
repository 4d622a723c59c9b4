/*
 * Expands a title written as "#" plus semicolon-separated string ids into the concatenation of
 * those strings; any other text passes through unchanged.
 */
#include "core/app/TitleText.h"

#include "core/base/StringTable.h"
#include "core/base/TextHelpers.h"

namespace rh {

std::string resolveTitleText(std::string_view text)
{
    if (text.empty() || text.front() != '#')
        return std::string(text);
    std::string out;
    std::string_view rest = text.substr(1);
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        // A piece whose id is 0 adds nothing; a trailing ';' leaves an empty rest, which ends the
        // loop.
        const int id = leadingNumber(rest.substr(0, semi));
        if (id != 0)
            out += loadString(id);
        if (semi == std::string_view::npos)
            break;
        rest.remove_prefix(semi + 1);
    }
    return out;
}

} // namespace rh
