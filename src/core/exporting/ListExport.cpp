/*
 * Drives an export through any TableSink: the header from the captions, one row per record with
 * texts and optional numbers, then commit. exportCsv and exportXlsx only build their sink and call
 * exportRows. Progress is updated, and a cancel checked, only when the 100 ms ticker is due. A
 * failure returns the sink's error text and the number of rows written so far.
 */
#include "core/exporting/ListExport.h"

#include "core/base/Ports.h"
#include "core/exporting/CsvTable.h"
#include "core/exporting/TableSink.h"
#include "core/exporting/XlsxTable.h"

#include <chrono>
#include <vector>

namespace rh {
namespace {

ExportOutcome failed(const TableSink& sink, int rows)
{
    ExportOutcome outcome;
    outcome.rows = rows;
    outcome.error = sink.errorText();
    return outcome;
}

} // namespace

ExportOutcome exportRows(TableSink& sink, std::span<const CListData* const> rows,
                         std::span<const ExportColumn> columns, ProgressPort& progress)
{
    // The captions vector is reused as the row buffer, so assignExportCellText can reuse each
    // string's storage.
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const ExportColumn& c : columns)
        cells.push_back(c.caption);
    if (!sink.header(cells))
        return failed(sink, 0);

    std::vector<std::optional<ExportNumber>> numbers(columns.size());
    Ticker ticker(std::chrono::milliseconds(100));
    progress.clearCancel();
    progress.start(static_cast<int>(rows.size()), 0);
    int written = 0;
    for (const CListData* record : rows) {
        if (ticker.due()) {
            progress.position(written);
            // A confirmed cancel returns before commit, so the sink's file is never committed.
            if (stopConfirmed(progress)) {
                progress.end();
                ExportOutcome outcome;
                outcome.cancelled = true;
                outcome.rows = written;
                return outcome;
            }
        }
        // Null records are skipped and not counted, so written can end below rows.size().
        if (!record)
            continue;
        for (size_t i = 0; i < columns.size(); ++i) {
            assignExportCellText(cells[i], *record, columns[i].column);
            numbers[i] = exportCellNumber(*record, columns[i].column);
        }
        if (!sink.rowWithNumbers(cells, numbers)) {
            progress.end();
            return failed(sink, written);
        }
        ++written;
    }
    // This sets the final position, since the ticker may not have been due on the last rows.
    progress.position(written);
    progress.end();
    if (!sink.commit())
        return failed(sink, written);
    ExportOutcome outcome;
    outcome.ok = true;
    outcome.rows = written;
    return outcome;
}

ExportOutcome exportCsv(const std::string& path, std::span<const CListData* const> rows,
                        std::span<const ExportColumn> columns, ProgressPort& progress)
{
    CsvTable sink(path);
    return exportRows(sink, rows, columns, progress);
}

ExportOutcome exportXlsx(const std::string& path, std::span<const CListData* const> rows,
                         std::span<const ExportColumn> columns, ProgressPort& progress)
{
    // XlsxTable receives the row and column counts up front.
    XlsxTable sink(path, rows.size(), columns.size());
    return exportRows(sink, rows, columns, progress);
}

} // namespace rh
