#pragma once
// The one table of the 29 columns: header text, initial width, alignment and visibility,
// and how a record's field becomes the column's text.
#include "core/catalogue/ListData.h"

#include <string>

namespace rh {

enum class ColumnAlign { Left, Right };
enum class ColumnKind { Icon, Text, Integer, Date };

// Header ids of the user columns 24 to 26: their header is the label of user field n
// (settings `TextUser1` … `TextUser3`), not a string-table entry.
constexpr int kUserHeaderIdBase = 1000000;

struct ColumnInfo {
    int id;              // COL_*
    const char* name;    // "COL_TITEL"
    int headerId;        // string-table id, or kUserHeaderIdBase + n for user field n + 1
    int width;           // initial width in pixels
    ColumnAlign align;
    bool visible;        // initial visibility (user columns also need their user field switched on)
    ColumnKind kind;
    std::string (*text)(const CListData& record);
};

// The entry of a column id; nullptr outside 0 … COL_ANZAHL - 1.
const ColumnInfo* columnInfo(int column);

// 1, 2, 3 for the user columns 24 to 26, else 0.
int userFieldOfColumn(int column);

// The text a list, export or report shows for a record in a column; empty for an
// unknown column and for column 0 (an icon).
std::string displayText(const CListData& record, int column);

} // namespace rh
