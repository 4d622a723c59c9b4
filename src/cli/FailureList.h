#pragma once
// Files a command could not handle, on stderr under the German title of the program's error
// list: one line per file, the path and after a tab the reason.
#include "core/fileops/FailedFile.h"

#include <functional>
#include <string>
#include <vector>

namespace rhcli {

void printFailures(int titleId, const std::vector<rh::FailedFile>& failed);
void printFailures(const std::string& title, const std::vector<rh::FailedFile>& failed);

// The end of a command that changed files: the failures on stderr, then `save` (when given;
// it returns 0 or an exit code), then the exit code: 130 after Ctrl-C, 3 when files failed, else 0.
int finishFileCommand(int titleId, const std::vector<rh::FailedFile>& failed, bool interrupted,
                      const std::function<int()>& save = {});

} // namespace rhcli
