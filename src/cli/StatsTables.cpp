/*
 * Renders the collection statistics as terminal text. First comes an overview of totals with
 * aligned names. Then each subject gets a table whose rows are built by appendBuckets from the
 * buckets and laid out by appendTable. Column widths are counted in UTF-8 code points rather than
 * bytes, and long names are shortened by clipped so that one entry cannot widen a table.
 */
#include "cli/StatsTables.h"

#include "core/base/Format.h"
#include "core/base/Text.h"
#include "core/base/TextHelpers.h"
#include "core/statistics/StatsText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rhcli {
namespace {

// Characters on the terminal: code points, not bytes ("≤" and umlauts are one column).
size_t columns(const std::string& utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "Lücken" has 7 bytes but
    // gives 6.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Names longer than this are cut with "…", so one long artist does not widen the whole table.
constexpr size_t kLongestName = 40;

std::string clipped(const std::string& utf8)
{
    if (columns(utf8) <= kLongestName)
        return utf8;
    // Keeps 39 code points, never splitting a multi-byte character, so that the result with "…" is
    // exactly 40 columns wide.
    size_t kept = 0, end = 0;
    while (end < utf8.size() && kept < kLongestName - 1) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            ++end;
        ++kept;
    }
    return utf8.substr(0, end) + "…";
}

std::string padded(const std::string& text, size_t width, bool right)
{
    // The min keeps the subtraction from wrapping when the text is already wider than the column;
    // such text gets no fill.
    const std::string fill(width - std::min(width, columns(text)), ' ');
    return right ? fill + text : text + fill;
}

using Row = std::array<std::string, 4>;

// A title line, then the rows with the name left-aligned and the numbers right-aligned.
void appendTable(std::string& out, const std::string& title, const std::vector<Row>& rows)
{
    // Widths start from the header, so a column is never narrower than its title. The name
    // column's header is empty.
    const Row header {"", "Zeilen", "Anteil", "Spielzeit"};
    std::array<size_t, 4> width {};
    for (size_t c = 0; c < 4; ++c)
        width[c] = columns(header[c]);
    for (const Row& row : rows)
        for (size_t c = 0; c < 4; ++c)
            width[c] = std::max(width[c], columns(row[c]));
    out += "\n" + title + "\n";
    const auto line = [&](const Row& row) {
        out += "  " + padded(row[0], width[0], false);
        for (size_t c = 1; c < 4; ++c)
            out += "  " + padded(row[c], width[c], true);
        out += "\n";
    };
    line(header);
    for (const Row& row : rows)
        line(row);
    // An empty table still shows its header, followed by "(keine)".
    if (rows.empty())
        out += "  (keine)\n";
}

void appendBuckets(std::string& out, const std::string& title, const std::vector<rh::StatsBucket>& buckets,
                   int64_t total)
{
    std::vector<Row> rows;
    for (const rh::StatsBucket& b : buckets)
        rows.push_back({clipped(rh::displayUtf8(b.label)), rh::numberText(b.rows), rh::shareText(b.rows, total),
                        rh::playingTimeText(b.seconds)});
    appendTable(out, title, rows);
}

} // namespace

std::string statsTables(const rh::CollectionStats& s)
{
    const std::vector<std::pair<std::string, std::string>> overview {
        {"Zeilen", rh::numberText(s.rows)},
        {"Spielzeit", rh::playingTimeText(s.seconds)},
        {"Größe", rh::numberText(s.bytes) + " Bytes"},
        {"Mittlere Bit-Rate", s.rowsWithBitRate ? rh::format("%lld kbit/s", std::llround(s.averageBitRate)) : "-"},
    };
    std::string out = "Übersicht\n";
    size_t width = 0;
    for (const auto& [name, value] : overview)
        width = std::max(width, columns(name));
    for (const auto& [name, value] : overview)
        out += "  " + padded(name, width, false) + "  " + value + "\n";

    // Every share is measured against all rows of the collection, including the gaps table at the
    // end.
    appendBuckets(out, "Jahrzehnte", s.decades, s.rows);
    appendBuckets(out, "Jahre", s.years, s.rows);
    appendBuckets(out, "Genres", s.genres, s.rows);
    appendBuckets(out, "Dateitypen", s.fileTypes, s.rows);
    appendBuckets(out, "Bit-Raten", s.bitRates, s.rows);
    appendBuckets(out, "Längen", s.lengths, s.rows);
    appendBuckets(out, "Interpreten (nach Zeilen)", s.artistsByRows, s.rows);
    appendBuckets(out, "Interpreten (nach Spielzeit)", s.artistsByTime, s.rows);
    appendBuckets(out, "Lücken", s.gaps, s.rows);
    return out;
}

} // namespace rhcli
