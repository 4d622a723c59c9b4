/*
 * Decides which list columns an export writes and the text or number each cell gets.
 * listColumnsInDisplayOrder maps the layout's visual order onto its shown columns, and
 * chosenExportColumns keeps those whose captions are ticked. The selection is stored as a
 * "|"-joined string and read back by splitColumnSelection and initialColumnTicks. For each record,
 * assignExportCellText gives a cell's text and exportCellNumber the number for a numeric column,
 * where -1 stands for an unknown value.
 */
#include "core/exporting/ExportColumns.h"

#include "core/catalogue/ColumnLayout.h"
#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/ListData.h"

#include <algorithm>

namespace rh {
namespace {

std::string_view fileTypeName(int32_t type)
{
    switch (type) {
    case DATEITYP_WAV: return "WAV";
    case DATEITYP_MP3: return "MP3";
    case DATEITYP_MIDI: return "MIDI";
    case DATEITYP_WMA: return "WMA";
    case DATEITYP_M4A: return "M4A";
    case DATEITYP_FLAC: return "FLAC";
    case DATEITYP_OGG: return "OGG";
    case DATEITYP_OPUS: return "OPUS";
    case DATEITYP_AIFF: return "AIFF";
    default: return {};
    }
}

} // namespace

void assignExportCellText(std::string& out, const CListData& record, int column)
{
    // The file-type column shows a name here instead of the list text; a type without a name gives
    // an empty cell.
    if (column == COL_KENNZEICHEN)
        out.assign(fileTypeName(record.m_nDateityp));
    else
        out = displayText(record, column);
}

std::string exportCellText(const CListData& record, int column)
{
    std::string text;
    assignExportCellText(text, record, column);
    return text;
}

std::vector<ExportColumn> listColumnsInDisplayOrder(const ColumnLayout& layout, const Profile& settings)
{
    const std::vector<int>& shown = layout.shown();
    // Position p shows list column order[p]; an order that is no permutation is not used.
    std::vector<int> order = layout.visualOrder();
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // A valid order, sorted, reads 0, 1, 2 and so on: {2,0,1} passes, while {0,0,2} fails at k = 1
    // and is dropped.
    for (size_t k = 0; k < sorted.size(); ++k)
        if (sorted[k] != static_cast<int>(k))
            order.clear();
    // A dropped order, or one whose length differs from the shown columns, is replaced by the
    // identity order.
    if (order.size() != shown.size()) {
        order.resize(shown.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = static_cast<int>(k);
    }
    std::vector<ExportColumn> columns;
    for (const int k : order) {
        // The values of order are positions into shown, not column ids.
        const int column = shown[static_cast<size_t>(k)];
        columns.push_back({column, ColumnLayout::headerText(column, settings)});
    }
    return columns;
}

std::vector<ExportColumn> chosenExportColumns(std::span<const ExportColumn> displayOrder,
                                              std::span<const std::string> ticked)
{
    std::vector<ExportColumn> chosen;
    for (const ExportColumn& c : displayOrder)
        if (std::find(ticked.begin(), ticked.end(), c.caption) != ticked.end())
            chosen.push_back(c);
    return chosen;
}

std::string joinColumnSelection(std::span<const std::string> captions)
{
    std::string joined;
    for (const std::string& caption : captions) {
        if (!joined.empty())
            joined.push_back('|');
        joined += caption;
    }
    return joined;
}

std::vector<std::string> splitColumnSelection(std::string_view setting)
{
    std::vector<std::string> parts;
    // An empty setting yields no parts rather than one empty part, and initialColumnTicks reads it
    // as "all".
    if (setting.empty())
        return parts;
    size_t start = 0;
    while (true) {
        const size_t bar = setting.find('|', start);
        // On the last part, bar is npos and the substr takes the rest. "a||b" gives "a", "" and
        // "b".
        parts.emplace_back(setting.substr(start, bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    return parts;
}

std::vector<bool> initialColumnTicks(std::span<const std::string> captions, std::string_view setting)
{
    const std::vector<std::string> chosen = splitColumnSelection(setting);
    std::vector<bool> ticks;
    for (const std::string& caption : captions)
        ticks.push_back(setting.empty() || std::find(chosen.begin(), chosen.end(), caption) != chosen.end());
    return ticks;
}

std::optional<ExportNumber> exportCellNumber(const CListData& record, int column)
{
    // -1 marks an unknown value, which gets no number.
    const auto known = [](int32_t value, ExportNumberStyle style = ExportNumberStyle::Plain) -> std::optional<ExportNumber> {
        if (value == -1)
            return std::nullopt;
        return ExportNumber {static_cast<double>(value), style};
    };
    switch (column) {
    case COL_TRACK: return known(record.m_nTrack);
    case COL_JAHR: return known(record.m_nJahr);
    case COL_SAMPLERATE: return known(record.m_nSampleRate);
    case COL_LAENGE: return known(record.m_nLaenge, ExportNumberStyle::Duration);
    case COL_BITRATE: return known(record.m_nBitRate, record.m_bVBR ? ExportNumberStyle::Vbr : ExportNumberStyle::Plain);
    case COL_DATEIGROESSE:
        // The stored low 32 bits, read unsigned: a file over 2 GB is no negative size.
        if (record.m_nDateigroesse == -1)
            return std::nullopt;
        // For example, 3,000,000,000 bytes stored as -1,294,967,296 reads back as 3,000,000,000.
        return ExportNumber {static_cast<double>(static_cast<uint32_t>(record.m_nDateigroesse)), ExportNumberStyle::Grouped};
    default: return std::nullopt;
    }
}

} // namespace rh
