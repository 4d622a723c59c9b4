/*
 * Sorts a command's remaining arguments into one path operand, value options that take the next
 * argument, and flags. integerArgument checks whole-number option values.
 */
#include "cli/CommandArgs.h"

#include <algorithm>
#include <charconv>

namespace rhcli {

bool CommandArgs::parse(const Args& args, std::span<const std::string_view> valueOptions,
                        std::initializer_list<std::string_view> flags)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (std::find(valueOptions.begin(), valueOptions.end(), a) != valueOptions.end()) {
            // A value option given as the last argument, or given a second time, fails the parse.
            if (i + 1 >= args.size() || m_values.contains(a))
                return false;
            m_values[a] = args[++i];
        } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
            if (!m_flags.insert(a).second)
                return false;
        } else if (path.empty() && !a.starts_with("-") && !a.empty()) {
            path = a;
        } else {
            return false;
        }
    }
    // Fails when only options were given: {"--suchen", "x"} consumes both words but returns false.
    return !path.empty();
}

const std::string* CommandArgs::value(std::string_view option) const
{
    const auto it = m_values.find(option);
    return it == m_values.end() ? nullptr : &it->second;
}

std::optional<long long> integerArgument(const std::string& text)
{
    long long value = 0;
    // from_chars accepts a leading minus but no plus or blanks. end must reach the text's end, so
    // "12a" is rejected, and out-of-range numbers set an error code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace rhcli
