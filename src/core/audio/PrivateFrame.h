#pragma once
// The program's own private ID3 frame (PRIV, owner "Rillenhof"): format byte 1, a signed
// entry count, then per entry a 2-byte little-endian length L and L bytes (text + zero byte).
// It carries the eight fields ID3 has no frame for (search keyword, rating, tempo, the three
// user fields, album addition, co-artist). An entry is Windows-1252, as every installation has
// always written it, or, for a text that does not fit that code page (or starts with the three
// characters those bytes would be), UTF-8 after the UTF-8 byte order mark EF BB BF.
#include "core/audio/AudioFields.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rh {

inline constexpr const char* kPrivateOwner = "Rillenhof";

// Fills the own fields present in the data; the others keep their values. Returns false for
// empty data. Data of another format is ignored (true, nothing changed).
bool parsePrivateFrame(std::string_view data, AudioFields& fields);

// The data of a private frame holding the eight own fields of `fields`.
std::string buildPrivateFrame(const AudioFields& fields);

// One entry's text (without the zero byte) to UTF-8, and back.
std::string decodePrivateEntry(std::string_view bytes);
std::string encodePrivateEntry(std::string_view utf8);

} // namespace rh
