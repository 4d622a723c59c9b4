#pragma once
// What the result of "Doppelte Titel suchen" shows of a row, as display texts: the same in the
// result window and on the command line.
#include <string>

class CListData;

namespace rh {

struct DuplicateRowFields {
    std::string path;
    std::string type;     // from the extension, e.g. "FLAC"
    std::string bitRate;  // "320 kbit/s", empty when unknown
    std::string length;   // as the list shows it
    std::string size;     // as the list shows it
    std::string listDate; // as the list shows it
};

DuplicateRowFields duplicateRowFields(const CListData& record, const std::string& nativePath);

} // namespace rh
