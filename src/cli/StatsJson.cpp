/*
 * Builds the JSON text of the collection statistics by appending to one string. The totals come
 * first, then one array of buckets per subject, each written by appendBuckets, and last an object
 * with the row count of each kind of gap. Numbers are written as integers, except the mean bit
 * rate, which has one decimal.
 */
#include "cli/StatsJson.h"

#include "core/base/JsonText.h"

#include <array>
#include <charconv>
#include <string_view>

namespace rhcli {
namespace {

void appendNumber(std::string& out, double value)
{
    char buffer[32];
    // Fixed notation with one decimal, rounded: 201.49 gives "201.5" and 128 gives "128.0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    out.append(buffer, result.ptr);
}

void appendKey(std::string& out, std::string_view key)
{
    out += '"';
    out += key;
    out += "\": ";
}

// One list of buckets; `keyName` adds the bucket's number under that name (years, decades).
void appendBuckets(std::string& out, std::string_view name, const std::vector<rh::StatsBucket>& buckets,
                   std::string_view keyName = {})
{
    // Each list follows an earlier value, because statsJson always writes "zeilen" first, so the
    // leading comma is always in place.
    out += ",\n  ";
    appendKey(out, name);
    out += '[';
    for (size_t i = 0; i < buckets.size(); ++i) {
        const rh::StatsBucket& b = buckets[i];
        // The first object has no comma before it; every later object starts on its own line after
        // one.
        out += i ? ",\n    {" : "\n    {";
        appendKey(out, "name");
        rh::appendJsonString(out, b.label);
        if (!keyName.empty()) {
            out += ", ";
            appendKey(out, keyName);
            out += std::to_string(b.key);
        }
        if (b.rest)
            out += ", \"andere\": true";
        out += ", \"zeilen\": " + std::to_string(b.rows) + ", \"spielzeit_s\": " + std::to_string(b.seconds) + "}";
    }
    // An empty list closes directly as "[]"; otherwise the bracket goes on a line of its own.
    out += buckets.empty() ? "]" : "\n  ]";
}

} // namespace

std::string statsJson(const rh::CollectionStats& s)
{
    std::string out = "{\n  \"zeilen\": " + std::to_string(s.rows);
    out += ",\n  \"spielzeit_s\": " + std::to_string(s.seconds);
    out += ",\n  \"groesse_bytes\": " + std::to_string(s.bytes);
    out += ",\n  \"zeilen_mit_bitrate\": " + std::to_string(s.rowsWithBitRate);
    out += ",\n  \"bitrate_mittel_kbits\": ";
    appendNumber(out, s.averageBitRate);
    appendBuckets(out, "jahre", s.years, "jahr");
    appendBuckets(out, "jahrzehnte", s.decades, "jahrzehnt");
    appendBuckets(out, "genres", s.genres);
    appendBuckets(out, "dateitypen", s.fileTypes);
    appendBuckets(out, "bitraten", s.bitRates);
    appendBuckets(out, "laengen", s.lengths);
    appendBuckets(out, "interpreten_nach_zeilen", s.artistsByRows);
    appendBuckets(out, "interpreten_nach_spielzeit", s.artistsByTime);
    // In the order of StatsGap.
    constexpr std::array<std::string_view, rh::kStatsGapCount> kGapKeys {"jahr", "genre", "album", "interpret", "titel"};
    out += ",\n  \"luecken\": {";
    for (size_t i = 0; i < kGapKeys.size(); ++i) {
        if (i)
            out += ", ";
        appendKey(out, kGapKeys[i]);
        out += std::to_string(s.gaps[i].rows);
    }
    out += "}\n}\n";
    return out;
}

} // namespace rhcli
