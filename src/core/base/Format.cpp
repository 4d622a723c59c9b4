/*
 * Walks the format once, copying text and replacing each placeholder with the next argument,
 * converted to the placeholder's own type. Numbers are printed by snprintf with a rebuilt spec in
 * which integers always get "ll", while %c and %s are padded here by character count. Arguments
 * are taken in order, and a placeholder past the last argument still uses up its slot and prints
 * nothing.
 */
#include "core/base/Format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rh {
namespace {

int64_t asInteger(const FormatArg& a)
{
    const auto& v = a.value();
    // A double is truncated toward zero; a string is parsed as a decimal number, 0 when it has
    // none, so "12abc" gives 12.
    if (auto i = std::get_if<int64_t>(&v))
        return *i;
    if (auto d = std::get_if<double>(&v))
        return static_cast<int64_t>(*d);
    return std::strtoll(std::get<std::string>(v).c_str(), nullptr, 10);
}

double asDouble(const FormatArg& a)
{
    const auto& v = a.value();
    if (auto d = std::get_if<double>(&v))
        return *d;
    if (auto i = std::get_if<int64_t>(&v))
        return static_cast<double>(*i);
    return std::strtod(std::get<std::string>(v).c_str(), nullptr);
}

std::string asString(const FormatArg& a)
{
    const auto& v = a.value();
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    if (auto i = std::get_if<int64_t>(&v))
        return std::to_string(*i);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", std::get<double>(v));
    return buf;
}

std::string pad(std::string s, int width, bool left)
{
    // Width counts characters, not bytes, so umlauts line up.
    int chars = 0;
    // Each ASCII or UTF-8 lead byte counts once and continuation bytes (10xxxxxx) do not. Worked:
    // "Bär" is 4 bytes but 3 characters, so width 5 adds 2 blanks.
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++chars;
    if (chars >= width)
        return s;
    const std::string fill(static_cast<size_t>(width - chars), ' ');
    return left ? s + fill : fill + s;
}

} // namespace

std::string formatText(std::string_view fmt, std::initializer_list<FormatArg> argList)
{
    // Pointers into the initializer list stay valid for the whole call, because the list outlives
    // it.
    const std::vector<const FormatArg*> args = [&] {
        std::vector<const FormatArg*> v;
        for (const auto& a : argList)
            v.push_back(&a);
        return v;
    }();
    size_t next = 0;
    std::string out;
    out.reserve(fmt.size() + 16);

    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out.push_back(fmt[i]);
            continue;
        }
        const size_t start = i++;
        if (i < fmt.size() && fmt[i] == '%') {
            out.push_back('%');
            continue;
        }
        std::string flags;
        while (i < fmt.size() && std::string_view("-+ 0#").find(fmt[i]) != std::string_view::npos)
            flags.push_back(fmt[i++]);
        int width = 0;
        // Widths and precisions come from texts, not from code: consume every digit but cap them.
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
            width = std::min(width * 10 + (fmt[i++] - '0'), 999);
        int precision = -1;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            precision = 0;
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
                precision = std::min(precision * 10 + (fmt[i++] - '0'), 99);
        }
        // Size prefixes are skipped because every integer is passed as long long with "ll" added
        // below.
        while (i < fmt.size() && (fmt[i] == 'l' || fmt[i] == 'h'))
            ++i;
        if (fmt.substr(i, 3) == "I64")
            i += 3;
        if (i >= fmt.size()) { // dangling '%': show it as written
            out.append(fmt.substr(start));
            break;
        }
        const char conv = fmt[i];
        // next counts placeholders, not arguments, so "%s %s" with one argument prints nothing for
        // the second.
        const FormatArg* arg = next < args.size() ? args[next] : nullptr;
        const bool left = flags.find('-') != std::string::npos;

        std::string spec = "%" + flags;
        if (width > 0)
            spec += std::to_string(width);
        if (precision >= 0)
            spec += "." + std::to_string(precision);
        char buf[1200]; // holds the widest field (999) of any number
        switch (conv) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
            ++next;
            if (arg) {
                // asInteger converts any argument type, so "%d" with the text "42" prints 42.
                std::snprintf(buf, sizeof buf, (spec + "ll" + conv).c_str(), static_cast<long long>(asInteger(*arg)));
                out += buf;
            }
            break;
        case 'f': case 'e': case 'E': case 'g': case 'G':
            ++next;
            if (arg) {
                std::snprintf(buf, sizeof buf, (spec + conv).c_str(), asDouble(*arg));
                out += buf;
            }
            break;
        case 'c':
            ++next;
            if (arg) {
                const auto& v = arg->value();
                // A text gives its first byte, and a number gives its low byte as a character.
                std::string s = std::holds_alternative<std::string>(v) ? asString(*arg).substr(0, 1)
                                                                       : std::string(1, static_cast<char>(asInteger(*arg)));
                out += pad(s, width, left);
            }
            break;
        case 's':
        case 'S':
            ++next;
            if (arg) {
                std::string s = asString(*arg);
                // Precision cuts the text to that many bytes, as printf does.
                if (precision >= 0 && static_cast<size_t>(precision) < s.size())
                    s.resize(static_cast<size_t>(precision));
                out += pad(s, width, left);
            }
            break;
        // An unknown conversion takes no argument, so the next placeholder still gets the argument
        // it expected.
        default: // unknown conversion: keep the text as written
            out.append(fmt.substr(start, i - start + 1));
            break;
        }
    }
    return out;
}

} // namespace rh
