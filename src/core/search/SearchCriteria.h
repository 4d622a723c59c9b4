#pragma once
// The criteria of one search as the user gave them (texts as typed), shared by the search
// dialog, the history, the document and rillenhof-cli. RecordMatcher turns them into
// prepared queries once per search.
#include "core/catalogue/AudioCoding.h"

#include <optional>
#include <string>

namespace rh {

enum class SearchScope {
    Project,   // every record of the project
    Displayed, // records displayed when the search started (LD_SICHTBAR)
    Marked,    // records selected when the search started (LD_MARKIERT)
};

struct SearchFileTypes {
    bool wav = true, mp3 = true, midi = true, wma = true, m4a = true;
    // Files of unknown type. The dialog has no box for them: they are always tested. Only a
    // search for the rows of one file type (the statistics) leaves them out.
    bool unbekannt = true;
    bool flac = true, ogg = true, opus = true, aiff = true;
    bool operator==(const SearchFileTypes&) const = default;
};

// The switches of "Vorbelegen": which fields of a record prefill the criteria.
struct SearchPrefill {
    bool album = true, interpret = true, titel = true;
    bool albumzusatz = false, kommentar = false, suchbegriff = false, verzeichnis = false;
    bool operator==(const SearchPrefill&) const = default;
};

struct SearchCriteria {
    // Text criteria: ";" separates alternatives, "+" terms; empty = no criterion.
    std::string titel, interpret, coInterpret, album, albumzusatz, kommentar, suchbegriff, dateiname;
    // Years as typed: empty or four digits.
    std::string jahrVon, jahrBis;
    // Bit rate in kbit/s as typed (empty or digits), and the coding; both empty = no criterion.
    std::string bitRateVon, bitRateBis;
    std::optional<AudioCoding> coding;
    // Drop-down criteria, the selected text; empty = no criterion.
    std::string genre, tempo, bewertung, user1, user2, user3;
    SearchFileTypes fileTypes;
    SearchScope scope = SearchScope::Project;
    bool oder = false;     // "ODER" (only with at least two criteria)
    bool umdrehen = false; // "Suchergebnis umdrehen"
    int sortColumn = -1;   // result sort column, -1 = none
    bool sortAscending = true;
    SearchPrefill prefill;

    bool operator==(const SearchCriteria&) const = default;
};

} // namespace rh
