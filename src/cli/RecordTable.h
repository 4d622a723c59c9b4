#pragma once
// What `list`, `search`, `sort` and `dedupe` share: column arguments, the project opened as
// a document, and the table output (a header line and one line per record, tab-separated,
// each cell the column's display text).
#include <span>
#include <string>
#include <vector>

class CListData;
class COMPAREPARAMETER;

namespace rh {
class CRillenhofDoc;
}

namespace rhcli {

// Adds a key "COL", "COL:auf" or "COL:ab" (column 0 to 28) to `param`; false when the text
// is no such key.
bool parseSortKey(const std::string& text, int& column, int& direction);

// Opens the project with all records displayed; false after printing the reason.
bool openDocumentOrReport(rh::CRillenhofDoc& doc, const std::string& path);

// Parses "1,2,20"; false with `bad` set to the first entry that is no column id.
bool parseColumns(const std::string& list, std::vector<int>& columns, std::string& bad);

// The German error for a bad --columns entry.
std::string badColumnText(const std::string& bad);

// Columns 1 to 28 when `columns` is empty.
std::vector<int> columnsOrDefault(std::vector<int> columns);

// Prints the table to stdout; the exit code (1 with a message when the output failed).
// With `flags` a first column "Kennzeichen" shows M for a row stored as marked and N for a
// navigation mark.
int printRecordTable(std::span<const CListData* const> records, const std::vector<int>& columns, bool flags = false);

// The name of a column in JSON keys and shell completion: "titel" for COL_TITEL.
std::string columnKey(int column);

// The same rows as one JSON document on stdout (--json):
//   {"spalten": [{"nummer": 1, "name": "titel", "ueberschrift": "Titel"}, …],
//    "zeilen": [{"nr": 1, "markiert": false, "navigation": false, "titel": "…", "dateiname": "…"}, …]}
// Each cell is the column's display text; the path columns (9, 20, 23) keep every byte
// (see JsonText.h). The exit code as printRecordTable's.
int printRecordJson(std::span<const CListData* const> records, const std::vector<int>& columns);

} // namespace rhcli
