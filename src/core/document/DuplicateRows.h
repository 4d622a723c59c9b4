#pragma once
// Rows that name the same file: the same native path after the directory substitution, byte
// for byte ("Song.mp3" and "song.mp3" are two files).
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rh {

// One flag per row, set on the rows to remove: from the last row up, of rows with the same
// file the lowest stays. Rows are told apart by a hash of the native path, built on several
// threads for a long list; only rows whose hashes meet are compared in full.
std::vector<uint8_t> findDuplicateRows(std::span<CListData* const> rows, const CProjektData& parameters);

} // namespace rh
