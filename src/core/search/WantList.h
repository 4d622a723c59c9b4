#pragma once
// The want list of the CSV search: a small CSV file whose lines hold a running number, an
// artist and a title, separated by ";". Read as UTF-8 (a byte-order mark dropped), or as
// Windows-1252 when the bytes are no UTF-8. A field in double quotes is taken without them
// ("" inside stands for one quote, and a ";" inside does not separate).
//
// The search takes the beginnings of an entry's artist and title, counted in characters,
// and finds the records whose artist and title start with them; only A to Z are folded.
#include <string>
#include <string_view>
#include <vector>

class CListData;

namespace rh {

struct WantEntry {
    std::string number;
    std::string artist;
    std::string title;
    bool operator==(const WantEntry&) const = default;
};

// Line by line: line ends become blanks, the line is trimmed, empty lines are skipped, the
// first three fields (missing ones empty) are trimmed. A first line "Nr;Interpret;Titel" (any
// case) is the header of the columns, not an entry.
std::vector<WantEntry> parseWantList(std::string_view bytes);

struct WantListRead {
    bool ok = false;
    bool missing = false; // no file of that name (message 1372)
    std::string error;    // German, when the file could not be read
    std::vector<WantEntry> entries;
};
WantListRead readWantList(const std::string& path);

// The first `count` characters of a text (the whole text when it is shorter).
std::string firstCharacters(std::string_view text, int count);

// Whether `field` starts with `prefix`, A to Z folded (an empty prefix matches everything).
bool startsWithNoCaseAZ(std::string_view field, std::string_view prefix);

// Whether a record's artist starts with `artist` and its title with `title`.
bool matchesWantPrefixes(const CListData& record, std::string_view artist, std::string_view title);

} // namespace rh
