#include "core/fileops/EncoderCopies.h"

#include "core/base/PathText.h"
#include "core/base/Text.h"
#include "core/fileops/DirectoryWalk.h"

#include <cstdlib>
#include <unistd.h>

namespace rh {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && compareNoCaseAZ(text.substr(0, start.size()), start) == 0;
}

} // namespace

int removeOldEncoderCopies(const std::string& folder, std::string_view prefix, std::string_view suffix,
                           std::time_t now)
{
    // The real age: comparing day of month and hour alone would delete a copy from the 28th
    // on the 1st of the next month at once and keep one from a month ago.
    constexpr std::time_t maxAge = std::time_t {kEncoderCopyMaxAgeDays} * 24 * 60 * 60;
    int removed = 0;
    walkDirectory(folder, false, [&](const DirectoryEntry& file, const std::string&) {
        const SplitPath parts = SplitPath::of(file.name);
        const bool ours = startsWithNoCase(file.name, prefix) && startsWithNoCase(parts.ext, suffix);
        if (ours && std::llabs(static_cast<long long>(now - file.modified)) > maxAge
            && ::unlink(file.path.c_str()) == 0)
            ++removed;
        return true;
    });
    return removed;
}

} // namespace rh
