#include "core/fileops/PathKind.h"

#include <sys/stat.h>

namespace rh {

PathKind pathKind(const std::string& nativePath)
{
    if (nativePath.empty())
        return PATH_NOTHING;
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? PATH_DIRECTORY : PATH_FILE;
    // A link whose target is gone is still an entry that can be deleted or renamed.
    if (::lstat(nativePath.c_str(), &st) == 0)
        return PATH_FILE;
    return PATH_NOTHING;
}

} // namespace rh
