/*
 * Answers whether a path exists as a trial run would leave the disk. Names taken in the plan exist
 * and names freed in the plan do not. Any other path is checked on disk with lstat, so a dangling
 * link counts as existing.
 */
#include "core/fileops/PlannedNames.h"

#include "core/base/FileNames.h"

#include <sys/stat.h>

namespace rh {

bool PlannedNames::exists(const std::string& path) const
{
    if (m_taken.contains(path))
        return true;
    struct stat st {};
    return !m_freed.contains(path) && ::lstat(path.c_str(), &st) == 0;
}

void PlannedNames::take(const std::string& path)
{
    m_freed.erase(path);
    m_taken.insert(path);
}

void PlannedNames::free(const std::string& path)
{
    m_taken.erase(path);
    m_freed.insert(path);
}

std::string PlannedNames::firstFree(const std::string& path, bool& changed) const
{
    changed = false;
    std::string candidate = path;
    // Each try numbers the original path, not the last candidate, so n counts up from 1 on the
    // same base name.
    for (int n = 1; exists(candidate); ++n) {
        candidate = numberedFileName(path, n);
        changed = true;
    }
    return candidate;
}

} // namespace rh
