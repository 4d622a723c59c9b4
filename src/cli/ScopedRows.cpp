/*
 * Opens the project into the caller's document and returns the rows the scope options pick.
 * Nothing is returned when opening failed.
 */
#include "cli/ScopedRows.h"

#include "cli/RecordTable.h"
#include "core/document/RillenhofDoc.h"

namespace rhcli {

std::optional<std::vector<CListData*>> openScopedRows(rh::CRillenhofDoc& doc, const std::string& path,
                                                      const RowScopeOptions& scope)
{
    if (!openDocumentOrReport(doc, path))
        return std::nullopt;
    return scope.rows(doc);
}

} // namespace rhcli
