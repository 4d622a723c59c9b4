#pragma once
// The first steps of a command on the rows of a project: open it and pick the rows in scope.
#include "cli/RowScopeOptions.h"

#include <optional>
#include <string>
#include <vector>

class CListData;

namespace rh {
class CRillenhofDoc;
}

namespace rhcli {

// Opens the project at `path` into `doc` and returns the rows of `scope`; nothing after
// printing why not.
std::optional<std::vector<CListData*>> openScopedRows(rh::CRillenhofDoc& doc, const std::string& path,
                                                      const RowScopeOptions& scope);

} // namespace rhcli
