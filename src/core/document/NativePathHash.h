#pragma once
// 64-bit hashes of native paths, for finding rows of the same file: equal paths have equal
// hashes; rows whose hashes meet are then compared in full. Paths are compared byte for byte
// (on Linux "Song.mp3" and "song.mp3" are two files).
#include <cstdint>
#include <string_view>

namespace rh {

// The hash of the bytes of a native path.
uint64_t pathBytesHash(std::string_view nativePath);

// pathBytesHash(nativePath(storedPath)), computed straight from the stored path without
// building the native one: what finding rows of the same file needs per row.
uint64_t nativePathHash(std::string_view storedPath);

} // namespace rh
