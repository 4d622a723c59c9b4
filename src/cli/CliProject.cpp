/*
 * Reads a project file without a progress display, reports a failed read through fail and then
 * returns nothing.
 */
#include "cli/CliProject.h"

#include "cli/Command.h"

namespace rhcli {

std::optional<rh::ProjectReadResult> readProjectOrReport(const std::string& path)
{
    rh::NullProgress progress;
    rh::ProjectReadResult result = rh::readProjectFile(path, rh::ProjectReadOptions {}, progress);
    if (!result.ok()) {
        fail(result.message);
        return std::nullopt;
    }
    return result;
}

} // namespace rhcli
