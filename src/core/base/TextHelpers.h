#pragma once
// Small text helpers shared by columns, status panes, dumps and imports.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rh {

// "%02d:%02d:%02d" when there are hours, else "%02d:%02d" (3725 → "01:02:05", 65 → "01:05").
std::string timeText(int seconds);

// Decimal with "." before every group of three digits from the right (1234567 → "1.234.567").
std::string numberText(long long value);

// The n-th field (n from 1) of a delimited text; nullopt when the text has fewer fields.
// The last field runs to the end of the text.
std::optional<std::string> fieldOf(std::string_view text, int n, char delimiter);

// "0x" + "%02x" per byte of the first min(length, maximum) bytes, three blanks, and the
// same bytes in double quotes with every byte below 32 shown as a dot.
std::string hexDump(const uint8_t* bytes, size_t length, size_t maximum);

// The leading decimal number of a text (after blanks, with an optional sign), as the C
// run-time's atoi reads it: "7/12" → 7, "abc" → 0.
int leadingNumber(std::string_view text);

} // namespace rh
