/*
 * Prints the files a command failed on under their title and turns a file command's outcome into
 * its exit code.
 */
#include "cli/FailureList.h"

#include "cli/InterruptProgress.h"
#include "core/base/StringTable.h"

#include <cstdio>
#include <string>

namespace rhcli {

void printFailures(int titleId, const std::vector<rh::FailedFile>& failed)
{
    printFailures(std::string(rh::loadString(titleId)), failed);
}

void printFailures(const std::string& title, const std::vector<rh::FailedFile>& failed)
{
    // An empty list prints nothing, not even the title.
    if (failed.empty())
        return;
    std::fprintf(stderr, "%s\n", title.c_str());
    for (const rh::FailedFile& f : failed)
        std::fprintf(stderr, "%s\t%s\n", f.path.c_str(), f.reason.c_str());
}

int finishFileCommand(int titleId, const std::vector<rh::FailedFile>& failed, bool interrupted,
                      const std::function<int()>& save)
{
    // Flushes the results on stdout before the failures go to stderr.
    std::fflush(stdout);
    printFailures(titleId, failed);
    // A nonzero code from save wins over both 130 and 3; a save returning 0 lets the interruption
    // or failure code through.
    if (save)
        if (const int code = save())
            return code;
    if (interrupted)
        return kExitInterrupted;
    return failed.empty() ? 0 : 3;
}

} // namespace rhcli
