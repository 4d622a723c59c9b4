#pragma once
// The project parameters (directory substitutions) in a project file, by schema
// (1 … 3 read, 3 written).
#include "core/catalogue/ProjektData.h"

#include <string_view>

namespace rh {

class ArchiveReader;
class ArchiveWriter;

inline constexpr std::string_view kProjektDataClass = "CProjektData";
inline constexpr int kProjektDataSchema = 3;

bool isReadableProjektDataSchema(int schema);

// Reads the fields of one CProjektData of `schema` into the empty `data`.
void readProjektData(ArchiveReader& ar, int schema, CProjektData& data);

// Writes the fields in the layout of the current schema (no object tag).
void writeProjektData(ArchiveWriter& ar, const CProjektData& data);

} // namespace rh
