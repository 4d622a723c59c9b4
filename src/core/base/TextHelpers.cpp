/*
 * Formats durations, grouped numbers and hex dumps, and reads delimited fields and leading
 * integers from text. The functions are independent and keep no state.
 */
#include "core/base/TextHelpers.h"

#include <climits>
#include <cstdio>

namespace rh {

std::string timeText(int seconds)
{
    const int hours = seconds / 3600;
    // Example: 3725 gives 1 hour, 62 − 60 = 2 minutes and 5 seconds.
    const int minutes = seconds / 60 - hours * 60;
    const int rest = seconds % 60;
    char buf[48];
    if (hours != 0)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, rest);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, rest);
    return buf;
}

std::string numberText(long long value)
{
    std::string s = std::to_string(value);
    // Dots are inserted from the right and never before the first digit. So −123 stays "-123",
    // −1234 becomes "-1.234", and 1234567 gets dots at 4, then 1.
    const size_t firstDigit = (value < 0) ? 1 : 0;
    for (long long pos = static_cast<long long>(s.size()) - 3; pos > static_cast<long long>(firstDigit); pos -= 3)
        s.insert(static_cast<size_t>(pos), 1, '.');
    return s;
}

std::optional<std::string> fieldOf(std::string_view text, int n, char delimiter)
{
    if (n < 1)
        return std::nullopt;
    size_t start = 0;
    // Skips n − 1 delimiters: fieldOf("a;b;c", 2, ';') gives "b". An empty text still has field 1,
    // which is empty.
    for (int i = 1; i < n; ++i) {
        const size_t d = text.find(delimiter, start);
        if (d == std::string_view::npos)
            return std::nullopt;
        start = d + 1;
    }
    const size_t end = text.find(delimiter, start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string hexDump(const uint8_t* bytes, size_t length, size_t maximum)
{
    const size_t n = length < maximum ? length : maximum;
    std::string out = "0x";
    // Four bytes hold two hex digits and the terminator.
    char buf[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
        out += buf;
    }
    out += "   \"";
    for (size_t i = 0; i < n; ++i)
        out.push_back(bytes[i] < 32 ? '.' : static_cast<char>(bytes[i]));
    out += "\"";
    return out;
}

int leadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i++] - '0');
        // Clamps as soon as the value passes INT_MAX, so long digit runs cannot overflow v;
        // "-2147483648" also returns INT_MIN here.
        if (v > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -v : v);
}

} // namespace rh
