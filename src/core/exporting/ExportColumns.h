#pragma once
// Which list columns an export writes, and the text it writes for a record in one of them.
//
// The check list of the export dialog has one entry per list column in the header's item
// order; the exported columns are those ticked, in the order the list currently shows them.
// The ticks are remembered as the captions joined with "|".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CListData;

namespace rh {

class ColumnLayout;
class Profile;

struct ExportColumn {
    int column = 0;      // COL_*
    std::string caption; // the header text ("*" for the file-type column)
};

// The exported text of a record in a column: the file-type name ("WAV", "MP3", "MIDI", "WMA",
// "M4A", "FLAC", "OGG", "OPUS", "AIFF", or empty) for the file-type column, the list's cell text for every other one.
std::string exportCellText(const CListData& record, int column);
// The same into `out`, reusing its room.
void assignExportCellText(std::string& out, const CListData& record, int column);

// The number a spreadsheet keeps for a record in a numeric column (track, year, file size,
// bit rate, sample rate, length), so that it sorts and sums as a number; none for a text
// column or an unknown value. A number cell is never a formula.
enum class ExportNumberStyle {
    Plain,
    Grouped,  // thousands grouped, as the list shows a file size
    Vbr,      // shown "128 (VBR)"
    Duration, // seconds, shown as a time
};
struct ExportNumber {
    double value = 0;
    ExportNumberStyle style = ExportNumberStyle::Plain;
};
std::optional<ExportNumber> exportCellNumber(const CListData& record, int column);

// Every column the list shows, in the order it shows them (the layout's stored order), with
// its caption (user fields: their label).
std::vector<ExportColumn> listColumnsInDisplayOrder(const ColumnLayout& layout, const Profile& settings);

// The columns of `displayOrder` (the list's columns as shown) whose caption is one of
// `ticked` (exact, case-sensitive), in display order.
std::vector<ExportColumn> chosenExportColumns(std::span<const ExportColumn> displayOrder,
                                              std::span<const std::string> ticked);

// The stored selection: captions joined with "|"; and back. An empty setting means all.
std::string joinColumnSelection(std::span<const std::string> captions);
std::vector<std::string> splitColumnSelection(std::string_view setting);

// Which check-list entries start ticked: all when `setting` is empty, else those named in it.
std::vector<bool> initialColumnTicks(std::span<const std::string> captions, std::string_view setting);

} // namespace rh
