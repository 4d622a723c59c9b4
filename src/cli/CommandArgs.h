#pragma once
// The arguments a project command has left after the row scope and -o were taken: the
// project path (the one argument that is no option) and the command's own options.
//
//   rhcli::CommandArgs a;
//   if (!a.parse(args, {"--suchen", "--durch"}, {"--gross-klein"}))
//       return rhcli::fail(kUsage);
//   a.value("--suchen"); a.has("--gross-klein"); a.path
#include "cli/Command.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace rhcli {

class CommandArgs {
public:
    // False for an unknown option, an option given twice, a value missing, no path or two.
    bool parse(const Args& args, std::span<const std::string_view> valueOptions, std::initializer_list<std::string_view> flags);
    bool parse(const Args& args, std::initializer_list<std::string_view> valueOptions, std::initializer_list<std::string_view> flags)
    {
        return parse(args, std::span<const std::string_view>(valueOptions.begin(), valueOptions.size()), flags);
    }

    std::string path;
    const std::string* value(std::string_view option) const;
    bool has(std::string_view option) const { return m_flags.contains(std::string(option)) || value(option); }

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::set<std::string> m_flags;
};

// A whole decimal number (optionally negative) in 64 bits; nothing for anything else.
std::optional<long long> integerArgument(const std::string& text);

} // namespace rhcli
