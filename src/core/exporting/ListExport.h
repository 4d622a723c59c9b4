#pragma once
// Export of list rows into a CSV file or an .xlsx workbook: a header line with the captions of
// the chosen columns, then one line per row with the texts of exportCellText.
//
//   const ExportOutcome done = exportCsv(path, rows, columns, progress);
//   if (!done.ok && !done.cancelled) show(done.error);
//
// The file is replaced only when the whole export succeeded; a failure or a cancel (ESC, with
// the dialog's question confirmed) leaves an old file of that name untouched.
#include "core/exporting/ExportColumns.h"

#include <span>
#include <string>

class CListData;

namespace rh {

class ProgressPort;
class TableSink;

struct ExportOutcome {
    bool ok = false;
    bool cancelled = false;
    int rows = 0;      // data rows written
    std::string error; // German, when neither ok nor cancelled
};

// `path` is native. Progress counts the rows; the cancel test runs a few times a second.
ExportOutcome exportCsv(const std::string& path, std::span<const CListData* const> rows,
                        std::span<const ExportColumn> columns, ProgressPort& progress);
ExportOutcome exportXlsx(const std::string& path, std::span<const CListData* const> rows,
                         std::span<const ExportColumn> columns, ProgressPort& progress);

// The course both share, for any sink.
ExportOutcome exportRows(TableSink& sink, std::span<const CListData* const> rows,
                         std::span<const ExportColumn> columns, ProgressPort& progress);

} // namespace rh
