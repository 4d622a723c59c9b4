/*
 * Splits the failed files into parallel path and reason lists, in the same order, for the error
 * list port.
 */
#include "core/fileops/FailedFile.h"

#include "core/base/Ports.h"

namespace rh {

void showFailedFiles(ErrorListPort& errors, const std::string& title, const std::vector<FailedFile>& failed)
{
    if (failed.empty())
        return;
    std::vector<std::string> paths;
    std::vector<std::string> reasons;
    paths.reserve(failed.size());
    reasons.reserve(failed.size());
    for (const FailedFile& f : failed) {
        paths.push_back(f.path);
        reasons.push_back(f.reason);
    }
    errors.showFailureList(title, paths, reasons, false);
}

} // namespace rh
