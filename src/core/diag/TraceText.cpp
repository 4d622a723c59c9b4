/*
 * Builds the trace texts. cutText trims a message to kTextLimit characters. layoutText wraps it by
 * call kind with clock and source position. withProcessPrefix adds the process and thread ids, and
 * remoteLine numbers the line for the remote server. Lengths are counted in nextCodePoint steps,
 * not in bytes. The helpers at the end turn a counter difference into a millisecond text with a
 * decimal comma.
 */
#include "core/diag/TraceText.h"

#include "core/base/Format.h"
#include "core/base/Text.h"

#include <ctime>

namespace rh::trace {
namespace {

size_t characterCount(std::string_view text)
{
    size_t n = 0;
    // Counts the steps nextCodePoint takes, which advances i on each call.
    for (size_t i = 0; i < text.size(); ++n)
        nextCodePoint(text, i);
    return n;
}

} // namespace

long kindForLevel(int level)
{
    switch (level) {
    case 1: return 0x103;
    case 2: return 0x203;
    case 3: return 0x403;
    case 4: return 0x303;
    case 5: return 0x503;
    case -1: return 0x603;
    default: return kKindSuppressed;
    }
}

std::string cutText(std::string_view text)
{
    size_t end = 0;
    // end is a byte offset reached in whole steps. Example: a 500-character text stops after 400
    // steps.
    for (size_t n = 0; end < text.size() && n < kTextLimit; ++n)
        nextCodePoint(text, end);
    std::string cut(text.substr(0, end));
    // Only one break is removed: "a\n\n" gives "a\n", and "a\r\n" gives "a".
    if (!cut.empty() && cut.back() == '\n') {
        cut.pop_back();
        if (!cut.empty() && cut.back() == '\r')
            cut.pop_back();
    }
    return cut;
}

std::string sourceFileName(std::string_view sourceFile)
{
    // Both separators are looked for, so "src\\x.cpp" and "src/x.cpp" both give "x.cpp".
    const size_t sep = sourceFile.find_last_of("\\/");
    return std::string(sep == std::string_view::npos ? sourceFile : sourceFile.substr(sep + 1));
}

std::string clockText(int64_t baseSeconds, int64_t tickMs)
{
    // Example: baseSeconds 1000 and tickMs 5250 give the local time of 1005 with ",250".
    const std::time_t t = static_cast<std::time_t>(baseSeconds + tickMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return format("%02d:%02d:%02d,%03d", local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(tickMs % 1000));
}

std::optional<std::string> layoutText(long kind, std::string_view text, std::string_view sourceFile, int line,
                                      std::string_view clock)
{
    // Only the low byte selects the layout, so 0x303 is laid out as kKindMessage.
    const long layout = kind & 0xFF;
    const bool withFile = !sourceFile.empty();
    switch (layout) {
    case kKindSuppressed:
        return std::nullopt;
    case kKindScopeEntered:
    case kKindScopeLeft: {
        const char* what = layout == kKindScopeEntered ? "Konstruktor" : "Destruktor";
        if (withFile)
            return format("%s  %s der Klasse %s  (Datei: %s, Zeile: %d)", clock, what, text, sourceFile, line);
        return format("%s  %s der Klasse %s", clock, what, text);
    }
    case kKindMessage:
        if (withFile)
            return format("%s%s  %s  (Datei: %s, Zeile: %d)", clock, "", text, sourceFile, line);
        return format("%s%s  %s", clock, "", text);
    case kKindUnchanged:
        return std::string(text);
    default:
        // An unknown low byte still gives a text, so the line is sent rather than dropped.
        return format("Unbekannte Aufrufart: %d", kind);
    }
}

std::string withProcessPrefix(std::string_view text, long pid, long tid)
{
    // A text longer than kPrefixLimit characters is sent without the process prefix.
    if (characterCount(text) > kPrefixLimit)
        return std::string(text);
    return format("PID=%ld,TID=%ld,   %s", pid, tid, text);
}

int64_t elapsedMicroseconds(int64_t nanoseconds)
{
    // Truncates to 100-ns steps, then rounds to the nearest microsecond: 1549 ns gives 1, and 1550
    // ns gives 2.
    return (nanoseconds / 100 + 5) / 10;
}

std::string elapsedText(int64_t microseconds)
{
    if (microseconds < 1000)
        return format("0,%03d", static_cast<int>(microseconds < 0 ? 0 : microseconds));
    std::string digits = std::to_string(microseconds);
    // Example: 1000 µs becomes "1,000".
    digits.insert(digits.size() - 3, 1, ',');
    return digits;
}

std::string remoteLine(long counter, std::string_view identity, long kind, std::string_view text)
{
    return format("%ld,%s,%ld,%s", counter, identity, kind, text);
}

} // namespace rh::trace
