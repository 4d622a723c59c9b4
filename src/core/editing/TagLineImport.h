#pragma once
// "Tag-Datei einlesen": the lines of a track-list text file, cleaned, written one per row
// into a column of the rows in scope.
#include "core/catalogue/ListData.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct ImportColumnInfo {
    int stringId;        // the item text and the stored setting: 200 "Titel", 202, 201, 203
    ListText field;
    const char* cliName; // "titel", "album", "interpret", "genre"
};
// Titel, Album, Interpret, Genre: the order the dialog lists them.
std::span<const ImportColumnInfo> importColumns();
const ImportColumnInfo* importColumnByString(int stringId);
const ImportColumnInfo* importColumnNamed(std::string_view cliName);

// One line as it goes into a row: blanks trimmed; a leading track number dropped when a
// "." or a tab follows it ("1. Titel", "01<Tab>Titel", but "1999" stays); cut at the first
// "(" when text is left before it ("(I Can't Get No) Satisfaction" stays whole).
std::string cleanTagLine(std::string_view line);

// The non-empty cleaned lines of a file's bytes, decoded as textFileToUtf8 does: UTF-8, or
// Windows-1252 when the bytes are no UTF-8; a byte-order mark is dropped either way.
std::vector<std::string> tagLinesOf(std::string_view bytes);

inline constexpr size_t kMaxTagFileBytes = 1024 * 1024;

struct TagLinesResult {
    bool ok = false;
    std::string message; // German, when not ok
    std::vector<std::string> lines;
};
// Reads the text file at a native path; refuses a file it cannot read, one over 1 MB and
// one with NUL bytes (no text file).
TagLinesResult readTagLines(const std::string& path);

// The question before an import whose counts differ: 454 (fewer rows than lines) or 455
// (more rows), filled in; nothing when the counts are equal.
std::optional<std::string> importQuestion(size_t rows, size_t lines);

// Writes line i into row i while both last; returns the number of rows written.
int importLines(std::span<CListData* const> rows, const std::vector<std::string>& lines, ListText field);

} // namespace rh
