/*
 * Parses the column and sort-key arguments of the record commands and prints records as
 * tab-separated text or as JSON. parseColumns is the one validator of column ids, and parseSortKey
 * reuses it for a single id. printRecordTable writes a header row and then one row per record
 * through printRow, which flattens each cell. printRecordJson builds the whole document in a
 * JsonWriter before printing it. Both printers take their captions from headerText and return an
 * exit code.
 */
#include "cli/RecordTable.h"

#include "cli/Command.h"
#include "cli/JsonWriter.h"
#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/catalogue/ColumnTable.h"
#include "core/document/RillenhofDoc.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace rhcli {
namespace {

std::string headerText(int column)
{
    const rh::ColumnInfo* info = rh::columnInfo(column);
    if (const int userField = rh::userFieldOfColumn(column))
        return "User" + std::to_string(userField); // the labels of the user fields live in the settings
    return std::string(rh::loadString(info->headerId));
}

// Appends a cell; its tabs and line breaks become spaces, so that it cannot break the line
// and column structure of the output.
void appendCell(std::string& line, std::string_view text)
{
    // Only the part just appended is scanned, so the tab separators already in the line are kept.
    const size_t start = line.size();
    line += text;
    for (size_t i = start; i < line.size(); ++i)
        if (line[i] == '\t' || line[i] == '\n' || line[i] == '\r')
            line[i] = ' ';
}

void printRow(const std::vector<std::string>& cells)
{
    static std::string line; // keeps its room from row to row
    line.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line.push_back('\t');
        appendCell(line, cells[i]);
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
}

} // namespace

bool parseColumns(const std::string& list, std::vector<int>& columns, std::string& bad)
{
    // Example "1,2,20": the items are "1", "2" and "20", and after the last one start is 7, past
    // the size 6. Because of <=, an empty list or a trailing comma still yields one empty item,
    // which is then refused.
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        int id = -1;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), id);
        // An item must be all digits and a known column: "2x" fails the end check, "" the empty
        // check, an unknown id the columnInfo lookup. Ids parsed before the bad one stay in
        // columns.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !rh::columnInfo(id)) {
            bad = item;
            return false;
        }
        columns.push_back(id);
        start = comma + 1;
    }
    return true;
}

bool parseSortKey(const std::string& text, int& column, int& direction)
{
    // Without a colon the direction is auf: "5" gives column 5 ascending and "5:ab" descending,
    // while "5:" or "5:up" is refused.
    const size_t colon = text.find(':');
    const std::string id = text.substr(0, colon);
    const std::string dir = colon == std::string::npos ? "auf" : text.substr(colon + 1);
    if (dir != "auf" && dir != "ab")
        return false;
    std::vector<int> one;
    std::string bad;
    // A comma is refused because parseColumns would accept a list, and a key names exactly one
    // column.
    if (id.find(',') != std::string::npos || !parseColumns(id, one, bad))
        return false;
    column = one.front();
    direction = dir == "auf" ? 1 : -1;
    return true;
}

bool openDocumentOrReport(rh::CRillenhofDoc& doc, const std::string& path)
{
    const rh::FileResult opened = doc.openFile(path);
    if (!opened.isOk()) {
        fail(opened.message);
        return false;
    }
    return true;
}

std::string badColumnText(const std::string& bad)
{
    return rh::format("Ungültige Spalte \"%s\" (erlaubt sind die Nummern 0 bis %d).", bad, COL_ANZAHL - 1);
}

std::vector<int> columnsOrDefault(std::vector<int> columns)
{
    // The default begins after COL_KENNZEICHEN, so that column is left out; a list that was given
    // comes back unchanged.
    if (columns.empty())
        for (int c = COL_KENNZEICHEN + 1; c < COL_ANZAHL; ++c)
            columns.push_back(c);
    return columns;
}

int printRecordTable(std::span<const CListData* const> records, const std::vector<int>& columns, bool flags)
{
    // With flags every column index shifts by one, and cell 0 holds the flag text.
    const size_t first = flags ? 1 : 0;
    // One cells vector serves the header and every row; each slot is overwritten before its row is
    // printed.
    std::vector<std::string> cells(first + columns.size());
    if (flags)
        cells[0] = "Kennzeichen";
    for (size_t i = 0; i < columns.size(); ++i)
        cells[first + i] = headerText(columns[i]);
    printRow(cells);
    for (const CListData* record : records) {
        if (flags)
            cells[0] = std::string(record->isMarked() ? "M" : "") + (record->hasNavigation() ? "N" : "");
        for (size_t i = 0; i < columns.size(); ++i)
            cells[first + i] = rh::displayText(*record, columns[i]);
        printRow(cells);
    }
    // The flush result decides the exit code: 0 on success, fail's code with a message otherwise.
    return std::fflush(stdout) == 0 ? 0 : fail("Die Ausgabe konnte nicht geschrieben werden.");
}

std::string columnKey(int column)
{
    const rh::ColumnInfo* info = rh::columnInfo(column);
    // Drops the first four characters of the column's name and lowercases the rest; an unknown
    // column gives an empty key.
    std::string key = info ? std::string(std::string_view(info->name).substr(4)) : std::string();
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

int printRecordJson(std::span<const CListData* const> records, const std::vector<int>& columns)
{
    const auto isPath = [](int column) {
        return column == COL_DATEINAME || column == COL_VERZEICHNIS || column == COL_PROJEKTDATEI;
    };
    JsonWriter json;
    json.beginObject().key("spalten").beginArray();
    for (const int column : columns) {
        json.beginObject().key("nummer").number(int64_t {column}).key("name").text(columnKey(column));
        json.key("ueberschrift").text(headerText(column)).endObject();
    }
    json.endArray().key("zeilen").beginArray();
    int64_t position = 0;
    for (const CListData* record : records) {
        // nr counts 1, 2, … over the records passed in, not their position in the project.
        json.beginObject().key("nr").number(++position);
        json.key("markiert").boolean(record->isMarked()).key("navigation").boolean(record->hasNavigation());
        for (const int column : columns) {
            const std::string cell = rh::displayText(*record, column);
            json.key(columnKey(column));
            // Path columns go to json.path rather than json.text.
            isPath(column) ? json.path(cell) : json.text(cell);
        }
        json.endObject();
    }
    json.endArray().endObject();
    return json.print();
}

} // namespace rhcli
