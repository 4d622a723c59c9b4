#pragma once
// Every temporary file this program makes beside a user's file (saves, tag writes, copies,
// encoder outputs) is named ".rillenhof-<12 hex digits>.tmp", an extension may follow, and is
// locked (flock) by its writer for as long as it lives. A run killed in the middle leaves such
// a file unlocked; the next run that writes into that folder removes it, whatever its age.
#include <string>
#include <string_view>

namespace rh {

// True for a name (no folder) of the form above.
bool isTemporaryName(std::string_view name);

// A fresh, not yet taken path of the form above in `folder`; `extension` with its dot or empty.
std::string newTemporaryPath(const std::string& folder, const std::string& extension = {});

// A new named temporary file (O_EXCL, `flags` added to O_CREAT | O_EXCL | O_CLOEXEC), locked
// before anyone can take it for a leftover. fd -1 with errno set on failure.
struct LockedTemporary {
    int fd = -1;
    std::string path;
};
LockedTemporary createLockedTemporary(const std::string& folder, const std::string& extension, int flags,
                                      unsigned mode);

// Removes the unlocked temporary files of earlier runs from `folder`, the first time this
// process writes there (later ones belong to writers alive at that moment). Failures harm nothing.
void removeLeftoverTemporaries(const std::string& folder);

} // namespace rh
