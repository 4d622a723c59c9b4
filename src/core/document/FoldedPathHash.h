#pragma once
// A 64-bit hash of toUpperCodePage(nativePath(path)) computed straight from the stored path,
// without building either text: what finding rows of the same file needs per row. Equal
// folded paths have equal hashes; rows whose hashes meet are then compared in full.
#include <cstdint>
#include <string_view>

namespace rh {

uint64_t foldedNativePathHash(std::string_view storedPath);

} // namespace rh
