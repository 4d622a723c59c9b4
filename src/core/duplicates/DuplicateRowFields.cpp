/*
 * Builds the display texts of one duplicate row: the type from the path's extension, the bit rate
 * from the record, and the length, size and list date as the list's own columns render them.
 */
#include "core/duplicates/DuplicateRowFields.h"

#include "core/catalogue/ColumnTable.h"
#include "core/catalogue/ListData.h"

namespace rh {

DuplicateRowFields duplicateRowFields(const CListData& record, const std::string& nativePath)
{
    DuplicateRowFields f;
    f.path = nativePath;
    const size_t dot = nativePath.rfind('.');
    // The dot counts only when no slash follows it, so "/music/a.b/track" gets no type; only ASCII
    // letters are upper-cased, so "flac" becomes "FLAC".
    if (dot != std::string::npos && nativePath.find('/', dot) == std::string::npos)
        for (char c : nativePath.substr(dot + 1))
            f.type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (record.m_nBitRate > 0)
        f.bitRate = std::to_string(record.m_nBitRate) + " kbit/s";
    f.length = displayText(record, COL_LAENGE);
    f.size = displayText(record, COL_DATEIGROESSE);
    f.listDate = displayText(record, COL_DATUM_LISTE);
    return f;
}

} // namespace rh
