#pragma once
// The fields of a CListData in a project file, by schema (1 … 13 read, 13 written).
#include "core/base/DateTime.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/SharedTextCache.h"

#include <string>
#include <string_view>

namespace rh {

class ArchiveWriter;

inline constexpr std::string_view kListDataClass = "CListData";
inline constexpr int kListDataSchema = 13;

bool isReadableListDataSchema(int schema);

// Reads the fields of one record of `schema` into `record`, which was made with
// CListData::ForLoading. Fields older schemas lack keep their defaults; `listDate` stands
// in for the list date of a record made now, and a schema without a GUID gets a fresh one.
// Afterwards the visible bit is set (from schema 5) and the file type follows the path.
// `state` is shared by the records of one load.
struct ListDataReadState {
    SharedTextCache shared;
    std::string scratch; // converted texts of the record being read
};
void readListData(ArchiveReader& ar, int schema, CListData& record, const DateTime& listDate,
                  ListDataReadState& state);

// Writes the fields of `record` in the layout of the current schema (no object tag).
void writeListData(ArchiveWriter& ar, const CListData& record);

} // namespace rh
