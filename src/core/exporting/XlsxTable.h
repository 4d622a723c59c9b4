#pragma once
// The spreadsheet of the list export: an .xlsx workbook with one worksheet, the captions in
// row 1, one row per exported record, one cell per field, every used column 20 wide. Track,
// year, size, bit rate, sample rate and length are number cells (the length a time value),
// so they sort and sum; every other cell is a string (a text such as "=1+1" stays text, never
// a formula). Written with libxlsxwriter
// in its constant-memory mode (one row in memory at a time).
#include "core/catalogue/AtomicFile.h"
#include "core/exporting/TableSink.h"

#include <cstddef>
#include <span>
#include <string>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace rh {

class XlsxTable final : public TableSink {
public:
    // The most data rows a worksheet holds (the header takes one of its rows).
    static constexpr size_t kMostRows = 1048575;

    // `rowCount`, `columnCount`: the size of the data to come (a worksheet has room for kMostRows).
    XlsxTable(const std::string& path, size_t rowCount, size_t columnCount);
    ~XlsxTable() override;
    XlsxTable(const XlsxTable&) = delete;
    XlsxTable& operator=(const XlsxTable&) = delete;

    bool header(std::span<const std::string> captions) override;
    bool row(std::span<const std::string> cells) override;
    bool rowWithNumbers(std::span<const std::string> cells, std::span<const std::optional<ExportNumber>> numbers) override;
    bool commit() override;
    std::string errorText() const override;

private:
    bool writeRow(std::span<const std::string> cells, std::span<const std::optional<ExportNumber>> numbers = {});
    lxw_format* numberFormat(ExportNumberStyle style) const;

    AtomicFile m_file;
    std::string m_folder;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_sizeFormat = nullptr;     // "1.234.567", as the list groups it
    lxw_format* m_vbrFormat = nullptr;      // "128 (VBR)"
    lxw_format* m_durationFormat = nullptr; // "03:25", minutes beyond an hour
    unsigned m_row = 0;
    std::string m_cell;
    std::string m_error;
};

} // namespace rh
