#pragma once
// "Suchen und Ersetzen": finding a text in chosen fields of records and replacing it, left
// to right, never searching text that was just inserted.
#include "core/catalogue/ListData.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

// The fields, in the order every search and replacement visits them.
enum class ReplaceField { Album, Albumzusatz, Bewertung, Dateiname, Genre, Interpret, Kommentar, Suchbegriff, Titel, Jahr };
inline constexpr size_t kReplaceFieldCount = 10;

struct ReplaceFieldInfo {
    ReplaceField field;
    const char* label;   // the check box text
    const char* cliName; // lower-case name for rillenhof-cli
};
std::span<const ReplaceFieldInfo> replaceFields();
// The field of a CLI name ("titel", "jahr"); nothing for an unknown name.
std::optional<ReplaceField> replaceFieldNamed(std::string_view cliName);

struct ReplaceOptions {
    std::string search;
    std::string replacement;
    bool matchCase = false;  // "Groß-/Kleinschreibung beachten"
    bool wholeWords = false; // "Nur ganze Wörter suchen"
    std::array<bool, kReplaceFieldCount> fields {};

    bool uses(ReplaceField f) const { return fields[static_cast<size_t>(f)]; }
    void setUsed(ReplaceField f, bool on) { fields[static_cast<size_t>(f)] = on; }
};

// A year as the fields take part: the decimal text, and no year (-1) as an empty text.
std::string yearText(int32_t year);

class TextReplacer {
public:
    explicit TextReplacer(const ReplaceOptions& options);

    struct Match {
        size_t position; // bytes
        size_t length;   // bytes of the text matched (case folding may change byte lengths)
    };
    // The first occurrence at or after byte `start` (a character boundary). Without case,
    // characters compare by the code page's upper-case mapping, one by one on the original
    // text; with whole words an occurrence touching a letter, digit or "_" is passed over.
    std::optional<Match> find(std::string_view text, size_t start = 0) const;

    // Replaces every occurrence; true when the text is now different.
    bool replaceIn(std::string& text) const;

    // Whether any chosen field of the record holds the search text.
    bool matches(const CListData& record) const;
    // Replaces in every chosen field, in field order; true when any field changed. A year
    // that does not read as a year afterwards keeps its value.
    bool replaceIn(CListData& record) const;

private:
    bool matchesAt(std::string_view text, size_t pos, size_t& length) const;
    bool isWholeWord(std::string_view text, size_t pos, size_t length) const;

    ReplaceOptions m_options;
    std::vector<char32_t> m_needle; // upper-cased code points when case does not count
};

// The position of the first of `rows` from `start` on that matches; -1 when none.
int findMatchingRow(std::span<CListData* const> rows, int start, const TextReplacer& replacer);

// Replaces in every row; touches the list date of each changed record and returns their number.
int replaceInRows(std::span<CListData* const> rows, const TextReplacer& replacer);

} // namespace rh
