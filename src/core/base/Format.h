#pragma once
// A printf-style formatter for texts of the string table. Arguments carry their type, so
// a text with more placeholders than arguments, or a placeholder of another type than its
// argument, gives a harmless result instead of undefined behaviour.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace rh {

class FormatArg {
public:
    FormatArg(int v) : m_value(static_cast<int64_t>(v)) {}
    FormatArg(unsigned v) : m_value(static_cast<int64_t>(v)) {}
    FormatArg(long v) : m_value(static_cast<int64_t>(v)) {}
    FormatArg(unsigned long v) : m_value(static_cast<int64_t>(v)) {}
    FormatArg(long long v) : m_value(static_cast<int64_t>(v)) {}
    FormatArg(unsigned long long v) : m_value(static_cast<int64_t>(v)) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}
    FormatArg(const std::string& v) : m_value(v) {}

    const std::variant<int64_t, double, std::string>& value() const { return m_value; }

private:
    std::variant<int64_t, double, std::string> m_value;
};

// Supports %d %i %u %x %X %o %c %s %f %e %g %%, flags "-+ 0#", width, precision and the
// size prefixes l, ll, h, I64 (ignored). A missing argument formats as empty text.
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args)
{
    return formatText(fmt, {FormatArg(args)...});
}

} // namespace rh
