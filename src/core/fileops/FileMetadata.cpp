/*
 * Copies owner, mode and extended attributes from a source file to an open new file, and decides
 * whether an existing file may be replaced. Names and values are read by asking the size, then
 * fetching, and asking again when the size changed in between. carryMetadata orders the steps:
 * owner, removing the new file's own attributes, mode, then each source attribute. Under KeepAll
 * any loss except a security label returns an error code; under Copy, attribute failures are
 * passed over.
 */
#include "core/fileops/FileMetadata.h"

#include "core/catalogue/FileErrorText.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace rh {
namespace {

// The names of a file's extended attributes; empty where the file system has none.
std::vector<std::string> splitNames(const std::vector<char>& list)
{
    std::vector<std::string> names;
    // The list holds NUL-ended names; each string stops at its NUL, and the step past it reaches
    // the next name, so "user.a\0user.b\0" gives two names.
    for (size_t at = 0; at < list.size();) {
        const std::string name(list.data() + at);
        at += name.size() + 1;
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

template <typename List>
bool attributeNames(List list, std::vector<std::string>& names)
{
    std::vector<char> buffer;
    // ERANGE means the list grew between the size query and the fetch, so the size is asked again.
    // Any other error, or eight ERANGEs in a row, is a failure.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP || errno == ENOSYS; // a file system without attributes
        buffer.resize(static_cast<size_t>(size));
        // A size of 0 needs no second call; the buffer is then empty.
        const ssize_t got = size == 0 ? 0 : list(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<size_t>(got));
            names = splitNames(buffer);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

bool readAttribute(const std::string& path, const std::string& name, std::vector<char>& value)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The same retry as for the names; a missing attribute or any other error gives false.
        const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t got = size == 0 ? 0 : ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// Security labels are the system's to give; a new file gets one by its own rules.
bool mayStayBehind(const std::string& name)
{
    return name.starts_with("security.");
}

int keepOwner(const struct stat& from, int to)
{
    // Without root fchown fails, yet owner and group may already match, as for a file the copier
    // created for itself; that counts as kept.
    if (::fchown(to, from.st_uid, from.st_gid) == 0)
        return 0;
    struct stat now {};
    if (::fstat(to, &now) == 0 && now.st_uid == from.st_uid && now.st_gid == from.st_gid)
        return 0;
    return kErrorOwnerNotKept;
}

// Removes what the new file got by itself and the old one does not have.
int dropOwnAttributes(int to, const std::vector<std::string>& keep)
{
    std::vector<std::string> own;
    // Otherwise attributes the new file got on creation, such as a folder's default access list,
    // would remain beside the copied ones.
    if (!attributeNames([to](char* list, size_t size) { return ::flistxattr(to, list, size); }, own))
        return kErrorAttributesNotKept;
    for (const std::string& name : own)
        if (std::find(keep.begin(), keep.end(), name) == keep.end() && ::fremovexattr(to, name.c_str()) != 0
            && !mayStayBehind(name))
            return kErrorAttributesNotKept;
    return 0;
}

} // namespace

int carryMetadata(const std::string& fromPath, const struct stat& from, int to, MetadataRule rule)
{
    const bool all = rule == MetadataRule::KeepAll;
    // The owner first: a change of owner clears the set-ID bits, which the mode then restores.
    if (all)
        if (const int code = keepOwner(from, to))
            return code;
    std::vector<std::string> names;
    const bool listed = attributeNames(
        [&fromPath](char* list, size_t size) { return ::listxattr(fromPath.c_str(), list, size); }, names);
    // Under Copy, a source whose attributes cannot be listed still gets its mode; names then stays
    // empty.
    if (!listed && all)
        return kErrorAttributesNotKept;
    if (all)
        if (const int code = dropOwnAttributes(to, names))
            return code;
    // 07777 keeps the permission, set-ID and sticky bits and drops the file type bits.
    if (::fchmod(to, from.st_mode & 07777) != 0)
        return errno;
    std::vector<char> value;
    // Under Copy, a value that cannot be read or set, for example on a target without user
    // attributes, is skipped.
    for (const std::string& name : names) {
        const bool copied = readAttribute(fromPath, name, value)
            && ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0;
        if (!copied && all && !mayStayBehind(name))
            return kErrorAttributesNotKept;
    }
    return 0;
}

int replaceRefusal(const std::string& path, const struct stat& st)
{
    // No write bit for anyone marks a file the user made read-only. access() would let root
    // through, so this test comes first.
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    // access gives 0 or sets errno, for example EACCES or EROFS.
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

} // namespace rh
