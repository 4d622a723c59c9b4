#pragma once
#include <string>

namespace rh {

// Not a system error number: the name exists but is no regular file (a FIFO, a device).
constexpr int kErrorNotRegularFile = -2;
// The new file cannot take over the owner and group of the file it stands in for.
constexpr int kErrorOwnerNotKept = -3;
// The new file cannot take over the extended attributes (the access list among them).
constexpr int kErrorAttributesNotKept = -4;
// The file changed while it was being copied or written.
constexpr int kErrorChangedMeanwhile = -5;

// A German description of a system error number (errno) for messages about files.
std::string fileErrorText(int error);

} // namespace rh
