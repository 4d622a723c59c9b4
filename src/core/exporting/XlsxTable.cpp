#include "core/exporting/XlsxTable.h"

#include "core/base/Format.h"
#include "core/base/Text.h"
#include "core/catalogue/FileErrorText.h"

#include <xlsxwriter.h>

namespace rh {
namespace {

constexpr double kColumnWidth = 20;
constexpr size_t kMostCharacters = 32767; // of one cell
// Beyond this many cells the sheet's XML may outgrow the 4 GB of a plain zip entry.
constexpr size_t kZip64Cells = 4'000'000;

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Spreadsheet programs read "_xHHHH_" in a cell as the character HHHH (the library writes
// control characters so); such a text of the user's own keeps its "_" as "_x005F_".
void escapeCharacterCodes(std::string& text)
{
    for (size_t at = text.find("_x"); at != std::string::npos; at = text.find("_x", at + 1)) {
        if (at + 7 <= text.size() && isHex(text[at + 2]) && isHex(text[at + 3]) && isHex(text[at + 4])
            && isHex(text[at + 5]) && text[at + 6] == '_') {
            text.insert(at + 1, "x005F_");
            at += 6;
        }
    }
}

// A cell text as the sheet's XML can hold it: bytes that are not UTF-8 (a file name from
// another system) are read as Windows-1252, and a text is cut at the cell's limit.
void assignCellText(std::string& out, const std::string& text)
{
    if (isValidUtf8(text))
        out = text;
    else
        out = cp1252ToUtf8(text);
    escapeCharacterCodes(out);
    size_t pos = 0;
    for (size_t n = 0; n < kMostCharacters && pos < out.size(); ++n)
        nextCodePoint(out, pos);
    out.resize(pos);
}

} // namespace

XlsxTable::XlsxTable(const std::string& path, size_t rowCount, size_t columnCount) : m_file(path), m_folder(folderOf(path))
{
    if (rowCount > kMostRows) {
        m_error = "Ein Tabellenblatt hat höchstens 1048575 Datenzeilen.";
        return;
    }
    const std::string target = m_file.contentPath();
    if (target.empty()) {
        m_error = fileErrorText(m_file.error());
        return;
    }
    lxw_workbook_options options {};
    options.constant_memory = 1;
    options.tmpdir = m_folder.data(); // beside the target: /tmp may be memory
    options.use_zip64 = rowCount * columnCount > kZip64Cells;
    m_workbook = workbook_new_opt(target.c_str(), &options);
    m_sheet = m_workbook ? workbook_add_worksheet(m_workbook, nullptr) : nullptr;
    if (!m_sheet) {
        m_error = "Die Arbeitsmappe konnte nicht angelegt werden.";
        return;
    }
    m_sizeFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_sizeFormat, "#,##0");
    m_vbrFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_vbrFormat, "0\" (VBR)\"");
    m_durationFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_durationFormat, "[mm]:ss");
}

XlsxTable::~XlsxTable()
{
    // An abandoned workbook is dropped unwritten; the AtomicFile removes its temporary file.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

bool XlsxTable::header(std::span<const std::string> captions)
{
    if (!m_sheet)
        return false;
    if (!captions.empty())
        worksheet_set_column(m_sheet, 0, static_cast<lxw_col_t>(captions.size() - 1), kColumnWidth, nullptr);
    return writeRow(captions);
}

namespace {

// The library's own texts are English; the user reads German.
std::string xlsxErrorText(lxw_error e)
{
    switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "Nicht genügend Arbeitsspeicher für die Arbeitsmappe.";
    case LXW_ERROR_CREATING_XLSX_FILE: return "Die Arbeitsmappe konnte nicht angelegt werden.";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return "Eine Hilfsdatei der Arbeitsmappe konnte nicht geschrieben oder gelesen werden.";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "Ein Text ist länger als die 32767 Zeichen einer Zelle.";
    default: return format("Die Arbeitsmappe konnte nicht geschrieben werden (Fehler %d der Bibliothek libxlsxwriter).",
                           static_cast<int>(e));
    }
}

} // namespace

bool XlsxTable::row(std::span<const std::string> cells)
{
    return m_sheet && writeRow(cells);
}

bool XlsxTable::rowWithNumbers(std::span<const std::string> cells, std::span<const std::optional<ExportNumber>> numbers)
{
    return m_sheet && writeRow(cells, numbers);
}

lxw_format* XlsxTable::numberFormat(ExportNumberStyle style) const
{
    switch (style) {
    case ExportNumberStyle::Grouped: return m_sizeFormat;
    case ExportNumberStyle::Vbr: return m_vbrFormat;
    case ExportNumberStyle::Duration: return m_durationFormat;
    case ExportNumberStyle::Plain: break;
    }
    return nullptr;
}

bool XlsxTable::writeRow(std::span<const std::string> cells, std::span<const std::optional<ExportNumber>> numbers)
{
    for (size_t c = 0; c < cells.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        lxw_error e = LXW_NO_ERROR;
        if (c < numbers.size() && numbers[c]) {
            const ExportNumber& n = *numbers[c];
            // A time value counts in days.
            const double value = n.style == ExportNumberStyle::Duration ? n.value / 86400.0 : n.value;
            lxw_format* shown = numberFormat(n.style);
            e = worksheet_write_number(m_sheet, m_row, column, value, shown);
        } else if (!cells[c].empty()) {
            assignCellText(m_cell, cells[c]);
            e = worksheet_write_string(m_sheet, m_row, column, m_cell.c_str(), nullptr);
        }
        if (e != LXW_NO_ERROR) {
            m_error = xlsxErrorText(e);
            return false;
        }
    }
    ++m_row;
    return true;
}

bool XlsxTable::commit()
{
    if (!m_workbook)
        return false;
    const lxw_error e = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    if (e != LXW_NO_ERROR) {
        m_error = xlsxErrorText(e);
        return false;
    }
    if (!m_file.commit()) {
        m_error = fileErrorText(m_file.error());
        return false;
    }
    return true;
}

std::string XlsxTable::errorText() const
{
    return m_error;
}

} // namespace rh
