/*
 * Finds and replaces a search text in chosen fields of records. TextReplacer keeps the options
 * and, when case does not count, the search text already split into upper-cased code points. find
 * walks the text; matchesAt compares at one position, and isWholeWord checks the bytes on either
 * side of a hit. replaceIn on a string replaces hits left to right and resumes after each inserted
 * replacement. The record overload applies that to each chosen field in kFields order, the year
 * going through yearText and yearOf. findMatchingRow and replaceInRows run a replacer over a span
 * of rows.
 */
#include "core/editing/TextReplace.h"

#include "core/base/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace rh {
namespace {

// The entries follow the enum's order, which is the order matches and replaceIn visit the fields.
// ReplaceOptions::fields is indexed by the enum value, not by a position in this table.
constexpr ReplaceFieldInfo kFields[] = {
    {ReplaceField::Album, "Album", "album"},
    {ReplaceField::Albumzusatz, "Albumzusatz", "albumzusatz"},
    {ReplaceField::Bewertung, "Bewertung", "bewertung"},
    {ReplaceField::Dateiname, "Dateiname", "dateiname"},
    {ReplaceField::Genre, "Genre", "genre"},
    {ReplaceField::Interpret, "Interpret", "interpret"},
    {ReplaceField::Kommentar, "Kommentar", "kommentar"},
    {ReplaceField::Suchbegriff, "Suchbegriff", "suchbegriff"},
    {ReplaceField::Titel, "Titel", "titel"},
    {ReplaceField::Jahr, "Jahr", "jahr"},
};

// The record text of a field; nothing for the year.
std::optional<ListText> textOf(ReplaceField f)
{
    // The year has no record text; it lives in the integer m_nJahr and takes part as text through
    // yearText and yearOf.
    switch (f) {
    case ReplaceField::Album: return ListText::Album;
    case ReplaceField::Albumzusatz: return ListText::Albumzusatz;
    case ReplaceField::Bewertung: return ListText::Bewertung;
    case ReplaceField::Dateiname: return ListText::Dateiname;
    case ReplaceField::Genre: return ListText::Genre;
    case ReplaceField::Interpret: return ListText::Interpret;
    case ReplaceField::Kommentar: return ListText::Kommentar;
    case ReplaceField::Suchbegriff: return ListText::Suchbegriff;
    case ReplaceField::Titel: return ListText::Titel;
    case ReplaceField::Jahr: return std::nullopt;
    }
    return std::nullopt;
}

bool isWordByte(char c)
{
    // Only ASCII letters, digits and '_' count as word bytes; any byte of 0x80 or above, as in a
    // UTF-8 umlaut, does not.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The year a replaced year text stands for: none for an empty text, nothing for a text
// that is no year (the old value stays).
std::optional<int32_t> yearOf(std::string_view text)
{
    // -1 is the stored "no year", the value yearText writes as an empty text.
    if (text.empty())
        return -1;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars would accept "-5", so a leading '-' is refused outright. Trailing characters
    // ("1999a") fail the end test, and a value out of int32 range fails with ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return value;
}

} // namespace

std::span<const ReplaceFieldInfo> replaceFields() { return kFields; }

std::optional<ReplaceField> replaceFieldNamed(std::string_view cliName)
{
    for (const ReplaceFieldInfo& info : kFields)
        if (cliName == info.cliName)
            return info.field;
    return std::nullopt;
}

std::string yearText(int32_t year) { return year == -1 ? std::string() : std::to_string(year); }

TextReplacer::TextReplacer(const ReplaceOptions& options) : m_options(options)
{
    // The search text is folded once here; nextCodePoint advances i past each character. With case
    // counting, m_needle stays empty and the search bytes are compared directly.
    if (!m_options.matchCase)
        for (size_t i = 0; i < m_options.search.size();)
            m_needle.push_back(upperCodePage(nextCodePoint(m_options.search, i)));
}

// length counts the bytes taken from `text`, not from the needle, because a character and its
// upper-case partner may differ in byte length.
bool TextReplacer::matchesAt(std::string_view text, size_t pos, size_t& length) const
{
    if (m_options.matchCase) {
        length = m_options.search.size();
        return text.substr(pos, length) == m_options.search;
    }
    size_t i = pos;
    for (char32_t wanted : m_needle) {
        // The text ended before the needle did.
        if (i >= text.size())
            return false;
        if (upperCodePage(nextCodePoint(text, i)) != wanted)
            return false;
    }
    length = i - pos;
    return true;
}

bool TextReplacer::isWholeWord(std::string_view text, size_t pos, size_t length) const
{
    // Only the single byte directly before and directly after the hit is looked at.
    const bool before = pos > 0 && isWordByte(text[pos - 1]);
    const bool after = pos + length < text.size() && isWordByte(text[pos + length]);
    return !before && !after;
}

std::optional<TextReplacer::Match> TextReplacer::find(std::string_view text, size_t start) const
{
    // An empty search never matches, so replaceIn cannot loop forever on a zero-length hit.
    if (text.empty() || m_options.search.empty())
        return std::nullopt;
    // Case-sensitive: a byte search is exact on UTF-8. Otherwise step over characters.
    for (size_t pos = start; pos < text.size();) {
        if (m_options.matchCase) {
            // This jumps straight to the next exact occurrence. If that occurrence fails the
            // whole-word test, the ++pos below moves one byte on and searches again.
            pos = text.find(m_options.search, pos);
            if (pos == std::string_view::npos)
                return std::nullopt;
        }
        size_t length = 0;
        if (matchesAt(text, pos, length) && (!m_options.wholeWords || isWholeWord(text, pos, length)))
            return Match {pos, length};
        if (m_options.matchCase)
            ++pos;
        else
            nextCodePoint(text, pos);
    }
    return std::nullopt;
}

bool TextReplacer::replaceIn(std::string& text) const
{
    std::optional<Match> match = find(text);
    if (!match)
        return false;
    // The copy lets replacing "x" by "x" report no change.
    const std::string original = text;
    while (match) {
        text.replace(match->position, match->length, m_options.replacement);
        // The search resumes after the inserted text. Replacing "a" by "aa" in "a" gives "aa" and
        // then searches from byte 2, which finds nothing.
        match = find(text, match->position + m_options.replacement.size());
    }
    return text != original;
}

bool TextReplacer::matches(const CListData& record) const
{
    for (const ReplaceFieldInfo& info : kFields) {
        if (!m_options.uses(info.field))
            continue;
        const auto text = textOf(info.field);
        // An unknown year (-1) becomes an empty text, which find never matches.
        if (text ? find(record.text(*text)).has_value() : find(yearText(record.m_nJahr)).has_value())
            return true;
    }
    return false;
}

bool TextReplacer::replaceIn(CListData& record) const
{
    bool changed = false;
    for (const ReplaceFieldInfo& info : kFields) {
        if (!m_options.uses(info.field))
            continue;
        if (const auto text = textOf(info.field)) {
            std::string value(record.text(*text));
            if (replaceIn(value)) {
                record.setText(*text, value);
                changed = true;
            }
            continue;
        }
        std::string value = yearText(record.m_nJahr);
        if (!replaceIn(value))
            continue;
        // A text that no longer reads as a year ("1999" turned into "19x9") keeps the old value.
        // An emptied text sets -1, and only a different value counts as a change.
        if (const auto year = yearOf(value); year && *year != record.m_nJahr) {
            record.m_nJahr = *year;
            changed = true;
        }
    }
    return changed;
}

int findMatchingRow(std::span<CListData* const> rows, int start, const TextReplacer& replacer)
{
    // A negative start is taken as 0.
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < rows.size(); ++i)
        if (replacer.matches(*rows[i]))
            return static_cast<int>(i);
    return -1;
}

int replaceInRows(std::span<CListData* const> rows, const TextReplacer& replacer)
{
    int changed = 0;
    for (CListData* record : rows) {
        if (replacer.replaceIn(*record)) {
            // Only records that actually changed have their list date touched and are counted.
            record->touchListDate();
            ++changed;
        }
    }
    return changed;
}

} // namespace rh
