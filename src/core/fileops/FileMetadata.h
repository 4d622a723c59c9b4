#pragma once
// What a new file takes over from the file it stands in for (a replaced file, or the source of
// a move or copy): owner and group, mode, and every extended attribute the process may read —
// user.*, trusted.* (as root), security.* where the system allows, and the POSIX access list,
// which is the attribute system.posix_acl_access. The mode is set before the attributes, so
// that it cannot turn the list's mask into the group bits.
#include <string>

struct stat;

namespace rh {

enum class MetadataRule {
    // Everything or an error: a replaced file, a moved one. Only security labels, which the
    // system gives the new file by its own rules, may stay behind.
    KeepAll,
    // A copy: mode and attributes where the target can hold them; the owner is the copier.
    Copy,
};

// Gives the new file `to` (an open descriptor) what `fromPath` (whose stat is `from`) has;
// attributes the new file got by itself (a folder's default access list) go under KeepAll.
// 0, kErrorOwnerNotKept, kErrorAttributesNotKept or an errno.
int carryMetadata(const std::string& fromPath, const struct stat& from, int to, MetadataRule rule);

// Whether an existing file may be replaced: not when the user made it read-only (no write bit
// at all), even for root; otherwise as the system's access check says. 0 or an errno (EACCES).
int replaceRefusal(const std::string& path, const struct stat& st);

} // namespace rh
