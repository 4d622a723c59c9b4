#pragma once
// Writing a project file, a sub-project file or the dragged record stream: the version
// line "2", the parameters (schema 3), the record count line and the records (schema 13).
#include "core/base/Ports.h"
#include "core/catalogue/ListData.h"
#include "core/catalogue/ProjektData.h"

#include <span>
#include <string>
#include <string_view>

namespace rh {

class ArchiveWriter;

// Writes `records` in the given order (all records of the document, or only the selected
// rows for the record stream). Every record in `selected` is written with LD_MARKIERT, so
// the file remembers the marked rows; the bit of every written record is cleared right
// after it is written. Progress: string 350 with the number of records.
void writeProject(ArchiveWriter& ar, const CProjektData& params, std::span<CListData* const> records,
                  std::span<CListData* const> selected, ProgressPort& progress);

// Writes the records whose projektdatei() equals `subProject` without regard to case
// (the code page's upper-case mapping), in document order; no marked bits are touched.
void writeSubProject(ArchiveWriter& ar, const CProjektData& params, std::span<CListData* const> records,
                     std::string_view subProject, ProgressPort& progress);

struct SaveResult {
    bool ok = true;
    std::string message; // German text for the user when the save failed
};

// The same, as a file that replaces the one at `path` (a native path) only when it was
// written completely; on failure the old file is unchanged and the result says why.
SaveResult saveProjectFile(const std::string& path, const CProjektData& params, std::span<CListData* const> records,
                           std::span<CListData* const> selected, ProgressPort& progress);
SaveResult saveSubProjectFile(const std::string& path, const CProjektData& params,
                              std::span<CListData* const> records, std::string_view subProject,
                              ProgressPort& progress);

} // namespace rh
