#pragma once
// A 64-bit digest of a project as it would be saved: the parameters and every record's stored
// fields in the given order. A command compares the digest before and after its work and leaves
// the file alone when nothing changed (a save rewrites bytes that reading does not keep, such
// as a row's visible bit).
#include <cstdint>
#include <span>

class CListData;
class CProjektData;

namespace rh {

uint64_t projectFingerprint(const CProjektData& params, std::span<const CListData* const> records);

} // namespace rh
