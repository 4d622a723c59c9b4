#pragma once
// The rules of "Kopieren / Verschieben von Audiodateien": the four folder layouts below the
// root, the name swap and the target path of one record.
#include <array>
#include <string>
#include <string_view>

class CListData;

namespace rh {

// The layouts by their stored code ("ZielVerzIndex"), and their order in the list.
enum CopyExLayout : int {
    LAYOUT_ARTIST_YEAR_ALBUM = 1, // "[ROOT]\[INTERPRET]\[JAHR] [ALBUM]\"
    LAYOUT_ARTIST_ALBUM = 2,      // "[ROOT]\[INTERPRET]\[ALBUM]\"
    LAYOUT_ROOT = 3,              // "[ROOT]\"
    LAYOUT_ARTIST = 4,            // "[ROOT]\[INTERPRET]\"
};
struct CopyExLayoutEntry {
    const char* text;
    CopyExLayout code;
};
const std::array<CopyExLayoutEntry, 4>& copyExLayouts();
bool isCopyExLayout(int code);

// "Hans Albers" → "Albers, Hans": split at the first blank; text without a blank stays.
std::string swapFirstAndLastName(std::string_view artist);

// The root as the run uses it: trailing separators, then surrounding blanks removed.
std::string copyExRoot(std::string_view rootText);

// What the boxes and options make of every row.
struct CopyExChoice {
    std::string root; // as typed
    int layout = LAYOUT_ARTIST_YEAR_ALBUM;
    std::string artistBox; // the texts of the three boxes
    std::string albumBox;
    std::string yearBox;
    bool swapNames = false;
};

// The native target path of a record's file (`sourcePath`, native) under `choice`, before it
// is made unique; the values are made safe as name components. Empty `problem` when usable.
struct CopyExTarget {
    std::string path;
    std::string problem;
};
CopyExTarget copyExTarget(const CListData& record, const std::string& sourcePath, const CopyExChoice& choice);

} // namespace rh
