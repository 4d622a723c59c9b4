#pragma once
// The texts of the trace channel: which kind a message level sends, how a message is laid
// out, the elapsed time of a scope and the line sent to a remote computer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rh::trace {

// Characters of a text that are sent; the rest is cut.
inline constexpr size_t kTextLimit = 400;
// A laid-out message of at most this many characters gets the "PID=…,TID=…" prefix.
inline constexpr size_t kPrefixLimit = 973;

// Call kinds: the low byte selects the layout, the next byte carries the message level.
inline constexpr long kKindSuppressed = 0;
inline constexpr long kKindScopeEntered = 1;
inline constexpr long kKindScopeLeft = 2;
inline constexpr long kKindMessage = 3;   // with time and source position
inline constexpr long kKindUnchanged = 4; // sent as it is

// Levels 1…5 and -1 give 0x103, 0x203, 0x403, 0x303, 0x503, 0x603; any other level 0.
long kindForLevel(int level);

// The first kTextLimit characters, without one line break at the end.
std::string cutText(std::string_view text);

// The file name of a source path (the part after the last separator).
std::string sourceFileName(std::string_view sourceFile);

// "%02d:%02d:%02d,%03d": the local time of baseSeconds + tickMs / 1000, and tickMs % 1000.
std::string clockText(int64_t baseSeconds, int64_t tickMs);

// The message as the kind lays it out; nothing for a suppressed kind. An empty sourceFile
// gives the layouts without a source position.
std::optional<std::string> layoutText(long kind, std::string_view text, std::string_view sourceFile, int line,
                                      std::string_view clock);

// "PID=%ld,TID=%ld,   %s" when the text has at most kPrefixLimit characters, else the text.
std::string withProcessPrefix(std::string_view text, long pid, long tid);

// Microseconds from a counter difference in nanoseconds, rounded as the performance
// counter's 100-ns steps are.
int64_t elapsedMicroseconds(int64_t nanoseconds);

// Milliseconds with three decimals and a decimal comma: 12345 µs -> "12,345", 5 -> "0,005".
std::string elapsedText(int64_t microseconds);

// The line for the remote computer: "%ld,%s,%ld,%s" (counter, identity, kind, text).
std::string remoteLine(long counter, std::string_view identity, long kind, std::string_view text);

} // namespace rh::trace
