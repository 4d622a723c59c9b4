/*
 * The command list is built once from the constant rows of CommandTableData.inc, turning each
 * row's char8_t strings into string_views. commandTable exposes the list in table order, and
 * findCommand looks an id up by a linear scan.
 */
#include "core/base/CommandTable.h"

#include "core/base/CommandIds.h"

#include <vector>

namespace rh {
namespace {

struct RawCommand {
    int id;
    const char8_t* text;
    const char8_t* accel;
    const char8_t* prompt;
    Enable enable;
};

constexpr RawCommand kRawCommands[] = {
#include "core/base/CommandTableData.inc"
};

// The string_view reads up to the terminating zero, so each row's strings must be non-null and
// terminated.
std::string_view view(const char8_t* s)
{
    return std::string_view(reinterpret_cast<const char*>(s));
}

const std::vector<CommandInfo>& table()
{
    // The function-local static is built on first use, and C++ makes that initialisation
    // thread-safe. The views point into static literals, so they stay valid.
    static const std::vector<CommandInfo> commands = [] {
        std::vector<CommandInfo> v;
        v.reserve(std::size(kRawCommands));
        for (const RawCommand& r : kRawCommands)
            v.push_back({r.id, view(r.text), view(r.accel), view(r.prompt), r.enable});
        return v;
    }();
    return commands;
}

} // namespace

std::span<const CommandInfo> commandTable()
{
    return table();
}

const CommandInfo* findCommand(int id)
{
    // The first row with a matching id wins; with no match the result is nullptr.
    for (const CommandInfo& c : table())
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace rh
